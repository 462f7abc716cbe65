// MovieSleepCoin: layout · showing it · the buttons · the video's reports · the payout and its
// result · leaving.
#include "ads/MovieSleepCoin.h"

#include "ads/PanelLayout.h"
#include "ads/RewardLine.h"
#include "core/CoinMark.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "ui/AnimationManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"
#include "ui/SmartText.h"

using namespace engine;

namespace {

const Color3B kBlue(5, 166, 214);
const Color3B kGreen(168, 245, 27);
const Color3B kOrange(239, 151, 24);
const Color3B kTitle(255, 223, 64);
const Color3B kHighlight(255, 223, 64);
constexpr float kPopSeconds = 0.25f;
// Time between an ad's report and the payout that grantAfterDelay() schedules.
constexpr float kResultDelay = 0.05f;
constexpr float kResultScale = 0.8f;
constexpr float kLineWidth = 500;

// Makes a label whose text may hold coloured spans. The tag names set here are the ones a line can
// use; amountLine() writes "green". The text goes in last, once colours, width and alignment are
// in place.
SmartText* spanText(const std::string& line, float size) {
    auto* text = SmartText::create("", Game::getTxtFontName(true), size);
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->setTextColor("blue", kBlue);
    text->setTextColor("green", kGreen);
    text->setTextColor("orange", kOrange);
    text->setTextAreaSize({kLineWidth, 0});
    text->setTextHorizontalAlignment(TextHAlignment::Center);
    text->setString(line);
    return text;
}

}  // namespace

MovieSleepCoin* MovieSleepCoin::create() { return createAndSetUp<MovieSleepCoin>(); }

// --- Layout --------------------------------------------------------------------------------------

bool MovieSleepCoin::setup() {
    game = Game::getInstance();
    auto* blocker = SmartButton::create("none.png");
    blocker->setName("sleepCoinBlocker");
    const Size none = blocker->getContentSize();
    // Skips the scaling for a picture without a size, which would mean dividing by zero.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width * 1.2f / none.width, Game::SCREEN_SIZE.height * 1.2f / none.height);
    blocker->setZoomScale(0);
    addChild(blocker, -1);
    buildPanel();
    // The node is built once and starts hidden. show() fills and reveals it, and closeResult()
    // hides it again instead of removing it, so one instance can serve many times.
    setVisible(false);
    return true;
}

// Lays out two halves, one for the base amount and one for the video's bonus, with positions
// measured from the panel's middle. The watch and skip buttons get no position here, because
// theirs depends on the tickets.
void MovieSleepCoin::buildPanel() {
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_long.png");
    const Size bg = background->getContentSize();
    Node* body = nullptr;
    panel = PanelLayout::centred("sleepCoin", bg, body);
    addChild(panel, 1);
    body->addChild(background, 0);
    const float top = bg.height / 2;

    auto* title = Label::createWithTTF(LocalizedString("SLEEP_COIN_TITLE_TEXT"), Game::getTxtFontName(true), 30,
                                       {bg.width - 160, 44}, TextHAlignment::Center, TextVAlignment::Center);
    title->setOverflow(Overflow::Shrink);
    title->setTextColor(Color4B(kTitle.r, kTitle.g, kTitle.b, 255));
    title->setPosition(0, top - 45);
    body->addChild(title, 2);

    auto* away = Sprite::createWithSpriteFrameName("image_restart01.png");
    away->setScale(0.8f);
    away->setPosition(0, top - 140);
    body->addChild(away, 1);
    // Empty for now; show() writes the amounts into this line and the bonus line.
    baseLine = spanText("", 22);
    baseLine->setName("sleepCoinBaseLine");
    baseLine->setPosition({0, top - 250});
    body->addChild(baseLine, 2);

    auto* video = Sprite::createWithSpriteFrameName("image_restart02.png");
    video->setScale(0.8f);
    video->setPosition(0, top - 360);
    body->addChild(video, 1);
    bonusLine = spanText("", 22);
    bonusLine->setName("sleepCoinBonusLine");
    bonusLine->setPosition({0, top - 470});
    body->addChild(bonusLine, 2);
    auto* ticketHint = spanText(LocalizedString("SLEEP_COIN_TEXT_3"), 16);
    ticketHint->setPosition({0, top - 520});
    body->addChild(ticketHint, 2);

    watchButton = PanelLayout::frameButton("btn_get_movie.png", "sleepCoinWatch");
    watchButton->addClickEventListener([this](Ref* sender) { watchBtnCallback(sender); });
    body->addChild(watchButton, 3);
    skipButton = PanelLayout::frameButton("btn_skip.png", "sleepCoinSkip");
    skipButton->addClickEventListener([this](Ref* sender) { skipBtnCallback(sender); });
    body->addChild(skipButton, 3);
    const Size skip = skipButton->getContentSize();
    skipIcon = Sprite::createWithSpriteFrameName("skip.png");
    skipIcon->setScale(0.45f);
    skipIcon->setPosition(skip.width - 24, skip.height);
    skipButton->addChild(skipIcon, 1);
    ticketLabel = Label::createWithTTF("0", Game::getTxtFontName(true), 18);
    ticketLabel->setName("sleepCoinTicketCount");
    ticketLabel->setTextColor(Color4B(kOrange.r, kOrange.g, kOrange.b, 255));
    ticketLabel->enableOutline(Color4B(60, 20, 10, 255), 2);
    ticketLabel->setPosition(skip.width + 4, skip.height - 2);
    skipButton->addChild(ticketLabel, 2);
    takeButton = PanelLayout::frameButton("btn_notget_.png", "sleepCoinTake");
    takeButton->setPosition(0, -top + 70);
    // The take button has the same handler as the close button in the end: both pay the base
    // amount alone.
    takeButton->addClickEventListener([this](Ref* sender) { hideBtnCallback(sender); });
    body->addChild(takeButton, 3);

    closeButton = PanelLayout::frameButton("btn_close.png", "sleepCoinClose");
    closeButton->setPosition(PanelLayout::closeCorner(bg, closeButton));
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    body->addChild(closeButton, 4);
    // Comes last because it reads the take button's position and touches the watch and skip
    // buttons and the ticket label, which all have to exist.
    layoutButtons();
}

void MovieSleepCoin::layoutButtons() {
    // One row above the take button. With a background 800 high, `top` is 400, the take button
    // sits at -330 and this row at -235.
    const float y = takeButton->getPositionY() + 95;
    // The Chinese-market build offers no skip without a ticket: the video stands alone.
    const bool skipOffered = !(CommonFunction::getInstance()->isChinaRelease() && game->skipTicket < 1);
    skipButton->setVisible(skipOffered);
    // Next to the skip button the watch button stands left of the middle; alone it is centred.
    watchButton->setPosition(skipOffered ? -130.0f : 0.0f, y);
    skipButton->setPosition(130, y);
    ticketLabel->setString(fillText("%d", {game->skipTicket}));
}

// Wraps the amount in a green span, the form spanText() labels understand, and joins it with the
// sentence in the order the language needs.
std::string MovieSleepCoin::amountLine(const TrillionNumber& amount, const std::string& text) {
    const std::string value = std::string("{tag=\"green\"}") + CoinMark::amount(amount) + "{/tag}";
    // In both Chinese scripts the sentence comes first and the amount ends it.
    auto* locale = LocaleManager::getInstance();
    const int language = locale->getLanguage();
    const bool chinese = language == LANGUAGE_TRADITIONAL_CHINESE || language == LANGUAGE_SIMPLIFIED_CHINESE;
    return chinese ? locale->joinPhrases(text, value) : locale->joinPhrases(value, text);
}

// --- Showing it ----------------------------------------------------------------------------------

void MovieSleepCoin::show() {
    // Both amounts are worked out once here and kept. The lines, the note of a pending reward and
    // the payout all use these values, so the player is paid what the panel showed.
    baseAmount = game->calSleepCoin();
    bonusAmount = game->calMovieReward();
    baseLine->setString(amountLine(baseAmount, LocalizedString("SLEEP_COIN_TEXT_1")));
    bonusLine->setString(amountLine(bonusAmount, LocalizedString("SLEEP_COIN_TEXT_2")));
    // The ticket count may have changed since the panel was built or last shown, and with it
    // whether the skip is offered.
    layoutButtons();
    // A payout on an earlier showing left `done` set and the buttons off; both are reset, or the
    // panel would ignore every press.
    done = false;
    rewarded = false;
    setButtonsEnabled(true);
    // Drops a result pop-up left from an earlier showing, which would otherwise cover the panel.
    if (resultNode) {
        resultNode->removeFromParentAndCleanup(true);
        resultNode = nullptr;
    }
    // showResultNode() hides the panel behind its pop-up, so it has to be made visible again.
    panel->setVisible(true);
    setVisible(true);
    AnimationManager::scaleUpWithBackOut(panel, 0, kPopSeconds);
    setVisible(true);
    Facts::get().setText("sleepCoin.base", baseAmount.toNumString());
    Facts::get().setText("sleepCoin.bonus", bonusAmount.toNumString());
}

void MovieSleepCoin::setButtonsEnabled(bool enabled) {
    for (SmartButton* button : {watchButton, skipButton, takeButton, closeButton}) button->setEnabled(enabled);
}

// --- The buttons ---------------------------------------------------------------------------------

void MovieSleepCoin::watchBtnCallback(Ref*) {
    // The videoPlaying flag belongs to the whole game, so a video started by another panel blocks
    // this one too.
    if (done || game->videoPlaying) return;
    playClickSound();
    // Counts the press itself, before it is known whether a video is ready or will be watched to
    // its end.
    ++game->questShowVideoCount;
    DataManager::getInstance()->saveData(QUEST_COUNTER_SHOW_VIDEO_KEY, static_cast<long>(game->questShowVideoCount),
                                         true);
    // With no video to be had nothing starts: no flag is left set that only a video could clear.
    auto* ads = AdsManager::getInstance();
    if (!ads->isVideoReady()) return;
    // State and listener are ready before the video starts, so its first report already reaches
    // this panel.
    rewarded = false;
    watching = true;
    game->videoPlaying = true;
    ads->setAdsVideoListener(this);
    ads->showVideo();
}

void MovieSleepCoin::skipBtnCallback(Ref*) {
    if (done || game->videoPlaying) return;
    playClickSound();
    // Without a ticket the press only makes its sound, and the panel stays open.
    if (game->skipTicket < 1) return;
    // A ticket earns the same as a watched video, base and bonus together. With a base of 100 and
    // a bonus of 40 it pays 140, where the take button pays 100.
    showResultNode(baseAmount + bonusAmount, VideoRewards::Way::SkipTicket);
}

// Despite its name this pays: the base amount goes out without a video, and showResultNode() then
// swaps the panel for the result.
void MovieSleepCoin::hideBtnCallback(Ref*) {
    if (done || game->videoPlaying) return;
    playClickSound();
    showResultNode(baseAmount, VideoRewards::Way::NoVideo);
}

// Closing the panel does not give up the base amount.
void MovieSleepCoin::closeBtnCallback(Ref* sender) { hideBtnCallback(sender); }

// --- The video's reports -------------------------------------------------------------------------

void MovieSleepCoin::onAdsVideoStarted() { AudioManager::getInstance()->pauseAll(); }

// Notes the earned reward at once, before the payout on closing. The note carries the full sum,
// because the two amounts are otherwise held only by this panel.
void MovieSleepCoin::onAdsVideoReward() {
    rewarded = true;
    VideoRewards::Pending note;
    note.sleep = true;
    note.amount = baseAmount + bonusAmount;
    VideoRewards::notePending(note);
}

void MovieSleepCoin::onAdsVideoClosed() {
    AudioManager::getInstance()->resumeAll();
    unregister();
    if (rewarded) {
        // The video flags stay set through the delay, which keeps the buttons from paying in
        // between; showResultNode() clears them.
        grantAfterDelay(baseAmount + bonusAmount, VideoRewards::Way::Video);
    } else {
        watching = false;
        game->videoPlaying = false;
    }
}

// Differs from MovieNode, where a failed video pays nothing.
void MovieSleepCoin::onAdsVideoFailed() {
    // No fault of the player's: base and bonus all the same.
    AudioManager::getInstance()->resumeAll();
    grantAfterDelay(baseAmount + bonusAmount, VideoRewards::Way::NoVideo);
    unregister();
}

// The amount is captured by value. Callers pass a temporary sum, which is gone by the time the
// delayed call runs.
void MovieSleepCoin::grantAfterDelay(const TrillionNumber& amount, VideoRewards::Way way) {
    runAction(Sequence::create(DelayTime::create(kResultDelay),
                               CallFunc::create([this, amount, way] { showResultNode(amount, way); })));
}

void MovieSleepCoin::unregister() {
    auto* ads = AdsManager::getInstance();
    // Only the video listener is looked at, since this panel registers for no interstitials.
    // Another listener's registration is left in place.
    if (ads->getAdsVideoListener() == this) ads->setAdsVideoListener(nullptr);
}

// --- The payout and its result -------------------------------------------------------------------

void MovieSleepCoin::showResultNode(const TrillionNumber& amount) { showResultNode(amount, VideoRewards::Way::NoVideo); }

void MovieSleepCoin::showResultNode(const TrillionNumber& amount, VideoRewards::Way way) {
    // Cleared ahead of the check on `done`, so a repeated report still releases the video flag.
    game->videoPlaying = false;
    watching = false;
    if (done) return;
    // Set before paying, so nothing can start a second payout while this one is under way.
    done = true;
    setButtonsEnabled(false);
    unregister();
    // When the payment is refused, the state is put back and the panel stays open with its buttons
    // on, so the player can choose again.
    if (!VideoRewards::paySleep(amount, way)) {
        done = false;
        setButtonsEnabled(true);
        return;
    }
    // Only the panel is hidden. The node itself has to stay visible, because the result pop-up is
    // its child.
    panel->setVisible(false);
    setVisible(true);
    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    Node* body = nullptr;
    resultNode = PanelLayout::centred("sleepCoinResult", background->getContentSize(), body);
    addChild(resultNode, 5);
    body->addChild(background, 0);
    auto* figure = PanelLayout::cheeringFigure();
    figure->setPosition(0, 40);
    body->addChild(figure, 1);
    // Shows the same amount that was handed to paySleep().
    auto* line = Label::createWithTTF(RewardLine::coins(amount), Game::getTxtFontName(true), 30, {kLineWidth, 0},
                                      TextHAlignment::Center, TextVAlignment::Center);
    line->setName("sleepCoinResultLine");
    line->setTextColor(Color4B(255, 255, 255, 255));
    line->setPosition(0, -110);
    RewardLine::decorate(line, kHighlight);
    body->addChild(line, 2);
    auto* close = PanelLayout::frameButton("btn_close.png", "sleepCoinResultClose");
    close->setPosition(PanelLayout::closeCorner(background->getContentSize(), close));
    close->addClickEventListener([this](Ref*) {
        playClickSound();
        closeResult();
    });
    body->addChild(close, 4);
    // Kept out of sight until the action's first step shows it at scale 0, from where it pops up
    // to four fifths of its size.
    resultNode->setVisible(false);
    resultNode->setScale(0);
    resultNode->runAction(Sequence::create(Show::create(), EaseBackOut::create(ScaleTo::create(kPopSeconds, kResultScale))));
    // Redraws the count in case the payout used a ticket.
    ticketLabel->setString(fillText("%d", {game->skipTicket}));
}

// --- Leaving -------------------------------------------------------------------------------------

void MovieSleepCoin::closeResult() {
    // Clearing the pointer matters because the node lives on: show() tests it to decide whether an
    // old pop-up has to go.
    if (resultNode) {
        resultNode->removeFromParentAndCleanup(true);
        resultNode = nullptr;
    }
    setVisible(false);
    Facts::get().eraseWithPrefix("sleepCoin.");
}

void MovieSleepCoin::onExit() {
    // The ad manager must not keep a pointer to a panel that has left the scene.
    unregister();
    // Releases the game's flag only if this panel's own video had set it; another panel's video
    // keeps its hold.
    if (watching) game->videoPlaying = false;
    watching = false;
    Facts::get().eraseWithPrefix("sleepCoin.");
    Node::onExit();
}
