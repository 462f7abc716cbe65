// MovieNode: layout · the buttons · the ad's reports · the result and cannot-play pop-ups ·
// leaving.
#include "ads/MovieNode.h"

#include "ads/PanelLayout.h"
#include "ads/RewardLine.h"
#include "ads/VideoRewards.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

const Color3B kTitleColour(255, 73, 190);
const Color3B kHighlight(255, 223, 64);
const Color3B kCantPlayColour(25, 173, 233);
constexpr float kPopSeconds = 0.25f;
// Must not be less than kPopSeconds: leave() waits for the difference, 0.3 - 0.25 = 0.05 seconds,
// after its shrink, and closeBtnCallback() counts on the panel's closing animation fitting inside
// it.
constexpr float kRemoveDelay = 0.3f;
constexpr float kResultScale = 0.8f;
// The talk index runs from 0 to kTalkLines - 1, so the "MOVIE_TALK_TEXT" entry has to offer this
// many lines in every language.
constexpr int kTalkLines = 4;

Label* text(const std::string& line, bool bold, float size, float width, const Color3B& colour) {
    auto* label = Label::createWithTTF(line, Game::getTxtFontName(bold), size, {width, 0}, TextHAlignment::Center,
                                       TextVAlignment::Center);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setColor(colour);
    return label;
}

// A reward line: white, its run in braces highlighted, the coin sign drawn as the coin.
Label* rewardLine(const std::string& line, float size, float width) {
    // The label is made with its full text first, since decorate() works on the finished label to
    // colour the run and place the coin.
    auto* label = text(line, true, size, width, Color3B::white());
    RewardLine::decorate(label, kHighlight);
    return label;
}

}  // namespace

MovieNode* MovieNode::create(int kind) { return createAndSetUp<MovieNode>(kind); }

// --- Layout --------------------------------------------------------------------------------------

bool MovieNode::setup(int kind) {
    game = Game::getInstance();
    mode = kind;
    setName("movieNode");

    // Everything else on the screen is out of reach while the panel is up: the blocker covers
    // the screen, whose centre is 50 points below the panel's.
    auto* blocker = SmartButton::create("none.png");
    blocker->setName("movieBlocker");
    const Size none = blocker->getContentSize();
    // An empty picture would make the divisions below divide by zero. With a real one the blocker
    // becomes 1.2 times the screen on both axes, which leaves a margin of a tenth of the screen
    // beyond each edge.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 1.2f / none.width, Game::SCREEN_SIZE.height * 1.2f / none.height);
    blocker->setZoomScale(0);
    blocker->setPosition(0, -50);
    // Below the panel (1) and the pop-ups (5), so their buttons stay in front of the blocker.
    addChild(blocker, -1);

    buildPanel();
    return true;
}

// Positions in here are measured from the middle of the panel: bg.height / 2 is its top edge and
// -bg.height / 2 its bottom edge. The panel is built at scale 0 and stays unseen until show().
void MovieNode::buildPanel() {
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_movie.png");
    const Size bg = background->getContentSize();
    Node* body = nullptr;
    // centred() hands back the outer node, which is the one scaled and closed, and sets `body`,
    // which takes the contents.
    panel = PanelLayout::centred("movie", bg, body);
    panel->setScale(0);
    addChild(panel, 1);
    body->addChild(background, 0);

    auto* picture = Sprite::createWithSpriteFrameName(mode == VideoRewards::KIND_COINS ? "movie_imege.png"
                                                                                      : "movie_time_reset_imege.png");
    picture->setPosition(0, bg.height / 2 - 180);
    body->addChild(picture, 1);

    auto* title = text(LocalizedString("MOVIE_REWARD_TITLE"), true, 24, bg.width - 160, kTitleColour);
    title->setPosition(0, bg.height / 2 - 45);
    // The title has a fixed box of 40 points in height, so a long translation shrinks instead of
    // running into the picture.
    title->setOverflow(Overflow::Shrink);
    title->setDimensions(bg.width - 160, 40);
    body->addChild(title, 2);

    // The cast to unsigned comes before the remainder, so a negative random number still gives a
    // valid index: -1 becomes 4294967295, and its remainder by 4 is 3, where signed arithmetic
    // would give -1.
    const int talkIndex = static_cast<int>(static_cast<uint32_t>(Random::next()) % kTalkLines);
    auto* talk = text(LocaleManager::getInstance()->getString("MOVIE_TALK_TEXT", std::vector<int>{talkIndex}), false,
                      18, bg.width - 80, Color3B::white());
    talk->setPosition(0, -22);
    body->addChild(talk, 2);

    auto* description = text(LocalizedString("MOVIE_DESC_TEXT"), false, 18, bg.width - 80, Color3B::white());
    description->setPosition(0, -58);
    body->addChild(description, 2);

    // This is the reward as it stands when the panel is built. The result pop-up does not reuse it
    // but shows the amount payMovie() returns.
    auto* line = rewardLine(RewardLine::forKind(mode, game->calMovieReward()), 22, bg.width - 60);
    line->setName("movieRewardLine");
    // A long line in some languages is drawn smaller rather than crowding the buttons.
    line->setDimensions(bg.width - 60, 58);
    line->setOverflow(Overflow::Shrink);
    line->setPosition(0, -112);
    body->addChild(line, 2);

    watchButton = PanelLayout::frameButton("btn_movie.png", "movieWatch");
    watchButton->setPosition(-125, -bg.height / 2 + 85);
    watchButton->addClickEventListener([this](Ref* sender) { watchBtnCallback(sender); });
    body->addChild(watchButton, 3);

    skipButton = PanelLayout::frameButton("btn_movie_skip.png", "movieSkip");
    skipButton->setPosition(125, -bg.height / 2 + 85);
    skipButton->addClickEventListener([this](Ref* sender) { skipBtnCallback(sender); });
    body->addChild(skipButton, 3);
    const Size skip = skipButton->getContentSize();
    auto* ticket = Sprite::createWithSpriteFrameName("movie_skip_ticket.png");
    ticket->setScale(0.5f);
    // The ticket and its count are children of the skip button, so they are placed from its size,
    // near its top right corner, and move and scale with it.
    ticket->setPosition(skip.width - 28, skip.height);
    skipButton->addChild(ticket, 1);
    ticketLabel = Label::createWithTTF("0", Game::getTxtFontName(true), 18);
    ticketLabel->setName("movieTicketCount");
    ticketLabel->setTextColor(Color4B(255, 255, 255, 255));
    ticketLabel->enableOutline(Color4B(60, 20, 10, 255), 2);
    ticketLabel->setPosition(skip.width - 4, skip.height - 4);
    skipButton->addChild(ticketLabel, 2);
    // Replaces the placeholder "0" at once; ticketLabel has to exist by now.
    updateTicketCount();

    closeButton = PanelLayout::frameButton("btn_close.png", "movieClose");
    closeButton->setPosition(PanelLayout::closeCorner(bg, closeButton));
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    body->addChild(closeButton, 4);
}

void MovieNode::show() { AnimationManager::scaleUpWithBackOut(panel, 0, kPopSeconds); }

// Writes the count to the label and to the published fact together, so the two agree. It has to be
// called again after any payout that may have used a ticket.
void MovieNode::updateTicketCount() {
    ticketLabel->setString(fillText("%d", {game->skipTicket}));
    Facts::get().setNumber("movie.skipTicket", game->skipTicket);
}

void MovieNode::setButtonsEnabled(bool enabled) {
    for (SmartButton* button : {watchButton, skipButton, closeButton}) button->setEnabled(enabled);
}

// Only the watch button asks this: no ad starts while the stage is being cleared or the game
// reset, but skipping and closing stay possible.
bool MovieNode::busy() const { return game->gameClear || game->gameResetting; }

// --- The buttons ---------------------------------------------------------------------------------

void MovieNode::watchBtnCallback(Ref*) {
    // A video already under way, or a reward already paid: the press does nothing.
    if (done || busy() || game->videoPlaying) return;
    playClickSound();
    // Counts presses, not finished videos: the number goes up and is saved even when no ad is
    // ready or the player leaves the video early.
    ++game->questShowVideoCount;
    DataManager::getInstance()->saveData(QUEST_COUNTER_SHOW_VIDEO_KEY, static_cast<long>(game->questShowVideoCount),
                                         true);
    auto* ads = AdsManager::getInstance();
    // A video is the first choice, an interstitial the second; with neither, the cannot-play
    // pop-up pays without an ad.
    if (ads->isVideoReady()) {
        // The flags and the listener are set before the ad is shown, so a report that arrives
        // straight away finds this panel registered and in the right state. `rewarded` is cleared
        // because an earlier try may have come before this one.
        rewarded = false;
        watching = true;
        game->videoPlaying = true;
        ads->setAdsVideoListener(this);
        ads->showVideo();
    } else if (ads->isInterstitialReady()) {
        rewarded = false;
        watching = true;
        game->videoPlaying = true;
        ads->setAdsInterstitialListener(this);
        ads->showInterstitial(true, true);
    } else {
        setupMovieCantPlayNode(mode);
    }
}

void MovieNode::skipBtnCallback(Ref*) {
    if (done || game->videoPlaying) return;
    playClickSound();
    // Without a ticket the skip pays nothing.
    if (game->skipTicket < 1) return;
    // The panel starts to close first and the result pops up over it. Nothing here lowers the
    // ticket count; the way passed on tells payMovie() that this reward is taken with a ticket.
    closePanel();
    showResultNode(mode, true, static_cast<int>(VideoRewards::Way::SkipTicket));
}

void MovieNode::closeBtnCallback(Ref*) {
    if (done || game->videoPlaying) return;
    playClickSound();
    // Set before anything else, so a second press during the 0.3 seconds until removal does
    // nothing and no payout can begin on a closing panel.
    done = true;
    setButtonsEnabled(false);
    unregister();
    closePanel();
    // The node removes itself only after the 0.25 second closing animation has had time to end.
    runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create(true)));
}

void MovieNode::resultCloseBtnCallback(Ref*) {
    playClickSound();
    // Does nothing when the panel is already at scale 0, as it is when the result was shown
    // without show() ever being called.
    closePanel();
    leave();
}

void MovieNode::cantPlayCloseBtnCallback(Ref*) {
    playClickSound();
    closePanel();
    leave();
}

// --- The ad's reports ----------------------------------------------------------------------------

void MovieNode::onAdsVideoStarted() { AudioManager::getInstance()->pauseAll(); }

// Only records that the reward was earned. The payout waits for onAdsVideoClosed(), when the ad
// has left the screen.
void MovieNode::onAdsVideoReward() {
    rewarded = true;
    // Seen to its end: should the game stop before the payout, the next start pays it.
    VideoRewards::notePending({false, mode, {}});
}

void MovieNode::onAdsVideoClosed() {
    AudioManager::getInstance()->resumeAll();
    unregister();
    // On this path videoPlaying stays true until showResultNode() clears it, so the buttons refuse
    // presses during the short delay before the payout.
    if (rewarded) {
        closePanel();
        resultAfterDelay(true);
    } else {
        // Left before the reward: nothing is paid and the panel stays for another try.
        watching = false;
        game->videoPlaying = false;
    }
}

// Pays nothing: the delayed result pop-up carries the failure text, and showResultNode() clears
// the flags that the watch button set.
void MovieNode::onAdsVideoFailed() {
    AudioManager::getInstance()->resumeAll();
    closePanel();
    resultAfterDelay(false);
    unregister();
}

void MovieNode::onAdsInterstitialStarted() { AudioManager::getInstance()->pauseAll(); }

// Unlike the video, the interstitial leads to its payout from this report and does not wait for
// the close. The check on `rewarded` keeps a repeated report from scheduling a second result.
void MovieNode::onAdsInterstitialReward() {
    if (rewarded) return;
    rewarded = true;
    VideoRewards::notePending({false, mode, {}});
    closePanel();
    resultAfterDelay(true);
}

// After a reward the flags are left alone, since the result already scheduled by
// onAdsInterstitialReward() clears them.
void MovieNode::onAdsInterstitialClosed() {
    AudioManager::getInstance()->resumeAll();
    unregister();
    // Closed before any reward: the game goes on and the panel stays for another try.
    if (!rewarded) {
        watching = false;
        game->videoPlaying = false;
    }
}

void MovieNode::onAdsInterstitialFailed() {
    // As a failed video: the failure is shown, which lets the game go on.
    AudioManager::getInstance()->resumeAll();
    closePanel();
    resultAfterDelay(false);
    unregister();
}

// The delay of 0.05 seconds is shorter than the closing animation of 0.25, so the result starts to
// pop up while the panel is still shrinking.
void MovieNode::resultAfterDelay(bool success) {
    runAction(Sequence::create(DelayTime::create(kResultDelay),
                               CallFunc::create([this, success] { showResultNode(mode, success); })));
}

// Clears a registration only where it is this panel's own, so another listener that has taken its
// place keeps it. That also makes repeated calls harmless, and several paths do call it more than
// once.
void MovieNode::unregister() {
    auto* ads = AdsManager::getInstance();
    if (ads->getAdsVideoListener() == this) ads->setAdsVideoListener(nullptr);
    if (ads->getAdsInterstitialListener() == this) ads->setAdsInterstitialListener(nullptr);
}

// --- The result and cannot-play pop-ups ----------------------------------------------------------

Node* MovieNode::buildPopup(const char* name, const char* closeName, void (MovieNode::*onClose)(Ref*)) {
    // Only one pop-up exists at a time; a new one replaces the old.
    if (resultNode) resultNode->removeFromParentAndCleanup(true);
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    Node* body = nullptr;
    resultNode = PanelLayout::centred(name, background->getContentSize(), body);
    addChild(resultNode, 5);
    body->addChild(background, 0);
    auto* close = PanelLayout::frameButton("btn_close.png", closeName);
    close->setPosition(PanelLayout::closeCorner(background->getContentSize(), close));
    // The handler comes in as a member pointer, so the result and the cannot-play pop-up share
    // this code and differ only in names and in what closing calls.
    close->addClickEventListener([this, onClose](Ref* sender) { (this->*onClose)(sender); });
    body->addChild(close, 4);
    // It pops in from nothing to four fifths of its size.
    resultNode->setVisible(false);
    resultNode->setScale(0);
    resultNode->runAction(Sequence::create(Show::create(), EaseBackOut::create(ScaleTo::create(kPopSeconds, kResultScale))));
    return body;
}

// The form used by the ads' reports. On failure the way has no effect, because nothing is paid.
void MovieNode::showResultNode(int kind, bool success) {
    showResultNode(kind, success, static_cast<int>(VideoRewards::Way::Video));
}

void MovieNode::showResultNode(int kind, bool success, int way) {
    // These are cleared before the check on `done`, so even a late or repeated report lets the
    // rest of the game play videos again.
    game->videoPlaying = false;
    watching = false;
    // One outcome per panel, whatever reports come twice.
    if (done) return;
    done = true;
    setButtonsEnabled(false);
    unregister();
    // The failure text is the default; only a payout that succeeds replaces it with the reward
    // line.
    std::string line = LocalizedString(kFailedTextKey);
    if (success) {
        const auto paid = VideoRewards::payMovie(kind, static_cast<VideoRewards::Way>(way),
                                                 engine::Clock::get().now());
        if (!paid) return;
        line = RewardLine::forKind(kind, *paid);
    }
    Node* popup = buildPopup("movieResult", "movieResultClose", &MovieNode::resultCloseBtnCallback);
    auto* figure = PanelLayout::cheeringFigure();
    figure->setPosition(0, 40);
    popup->addChild(figure, 1);
    // The failure text has no highlighted run and no coin, so it skips the decoration a reward
    // line gets.
    Label* label = success ? rewardLine(line, 30, 500) : text(line, true, 30, 500, Color3B::white());
    label->setName("movieResultLine");
    label->setPosition(0, -110);
    popup->addChild(label, 2);
    // A payout by ticket may have changed the count.
    updateTicketCount();
}

// Reached from the watch button when neither kind of ad is ready. It marks the panel done and pays
// before the pop-up is built, so closing the pop-up pays nothing more.
void MovieNode::setupMovieCantPlayNode(int kind) {
    if (done) return;
    done = true;
    setButtonsEnabled(false);
    // The player is not the one to lose when no ad can be had.
    const auto paid = VideoRewards::payMovie(kind, VideoRewards::Way::NoVideo, engine::Clock::get().now());
    closePanel();
    Node* popup = buildPopup("movieCantPlay", "movieCantPlayClose", &MovieNode::cantPlayCloseBtnCallback);
    auto* sorry = text(LocalizedString("MOVIE_CANT_PLAY_TEXT"), true, 32, 500, kCantPlayColour);
    sorry->setLineSpacing(-5);
    sorry->setPosition(0, 50);
    popup->addChild(sorry, 1);
    // When payMovie() returns no amount, the line is built from a default amount and the pop-up
    // still appears, so the player can close it and leave.
    auto* label = rewardLine(RewardLine::forKind(kind, paid.value_or(TrillionNumber())), 26, 500);
    label->setName("movieCantPlayLine");
    label->setPosition(0, -80);
    popup->addChild(label, 2);
    updateTicketCount();
}

// Differs from showResultNode() by more than its capital: the caller gives the amount, payShare()
// pays it whatever the panel's kind, and no ad or ticket is involved, so the video flags and the
// ticket count are left alone.
void MovieNode::ShowResultNode(const TrillionNumber& amount) {
    if (done) return;
    done = true;
    setButtonsEnabled(false);
    VideoRewards::payShare(amount);
    Node* popup = buildPopup("movieResult", "movieResultClose", &MovieNode::resultCloseBtnCallback);
    auto* figure = PanelLayout::cheeringFigure();
    figure->setPosition(0, 40);
    popup->addChild(figure, 1);
    auto* label = rewardLine(RewardLine::coins(amount), 30, 500);
    label->setName("movieResultLine");
    label->setPosition(0, -110);
    popup->addChild(label, 2);
}

// --- Leaving -------------------------------------------------------------------------------------

void MovieNode::closePanel() {
    // A panel still at the scale 0 of buildPanel() was never shown, so there is nothing to
    // animate.
    if (panel->getScale() == 0) return;
    AnimationManager::scaleDownWithBackIn(panel, 0, kPopSeconds);
}

void MovieNode::leave() {
    // A second press on a pop-up's close button must not start a second shrink and removal.
    if (leaving) return;
    leaving = true;
    // Shrinks this whole node, pop-up and blocker included, for 0.25 seconds, waits 0.05 more and
    // removes it.
    runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kPopSeconds, 0)),
                               DelayTime::create(kRemoveDelay - kPopSeconds), RemoveSelf::create(true)));
}

void MovieNode::onExit() {
    // The ad manager holds a plain pointer to this panel, which must not outlive it there.
    unregister();
    // A panel that goes while its video is still on screen must not leave the game held back.
    if (watching) game->videoPlaying = false;
    watching = false;
    // The main screen's video button may come again.
    game->videoButtonPressed = false;
    // The cast gives null when the parent is missing or is another kind of node. The scene's
    // pointer is cleared only if it still names this panel, so a newer panel's pointer survives.
    if (auto* scene = dynamic_cast<GameScene*>(getParent()); scene && scene->movieNode == this) scene->movieNode = nullptr;
    Facts::get().erase("movie.skipTicket");
    Node::onExit();
}
