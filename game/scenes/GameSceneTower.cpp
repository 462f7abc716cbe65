// GameScene, between one stretch of play and the next: the clear panel · the reset confirmation
// · the rest panel and its timer · the two notices shown once at start-up · the run's record.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "core/Game.h"
#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "platform/SupportMail.h"
#include "rewards/LoginBonusNode.h"
#include "scenes/GameScene.h"
#include "ui/AnimationManager.h"
#include "ui/ClearNode.h"
#include "ui/ClickSound.h"
#include "ui/ResetNode.h"
#include "ui/RestNode.h"
#include "ui/ScreenCover.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Draw order among the scene's children. The clear and reset panels share a level, the start-up
// notices stand just above them at 10100, and the rest panel at 11050 covers them all. Changing
// one value can put a panel under another that is still open.
constexpr int kClearZ = 10000;
constexpr int kResetZ = 10000;
constexpr int kRestZ = 11050;
// Above everything, so that every touch anywhere is noticed on its way down.
constexpr int kCatcherZ = 1000009999;
constexpr int kNoticeZ = 10100;
// One length for both directions. popOut() also waits this long before hiding, so the hide falls
// where the shrink ends.
constexpr float kPopSeconds = 0.25f;
constexpr char kBroadcastSound[] = "sounds/SFX/broadcasting-start1.mp3";
const Color4B kNoticeTitleColor(165, 245, 22, 255);

// A one-time notice's frame: the swallowing blocker, "bg_popup.png", the title from the
// panel's top-left corner and the close button at its top-right corner. The node starts at
// scale 0, at the screen centre.
Node* makeNotice(const char* name, const char* titleKey, const char* closeName, std::function<void()> onClose,
                 Size* backgroundSize) {
    auto* notice = Node::create();
    notice->setName(name);
    notice->setPosition(Game::SCREEN_CENTER);
    // Stays at 0 while the caller adds the rest of the content; nothing shows until the caller
    // runs the scale-up as its last layout step.
    notice->setScale(0);
    notice->addChild(createScreenButton());
    auto* background = Sprite::createWithSpriteFrameName("bg_popup.png");
    notice->addChild(background);
    // Handed back through backgroundSize because the callers place their own content by it. The
    // panel is centred on the notice's origin, so its edges lie at plus and minus half of this
    // size.
    const Size size = background->getContentSize();
    *backgroundSize = size;

    // The width leaves 110 units free on the title's line, which keeps a long translation clear of
    // the close button. The height of 0 lets the label wrap to as many lines as it needs, and the
    // top-left anchor makes them grow downwards.
    auto* title = Label::createWithTTF(LocaleManager::getInstance()->getString(titleKey), Game::getTxtFontName(true), 26,
                                       {size.width - 110, 0});
    title->setTextColor(kNoticeTitleColor);
    title->setAnchorPoint({0, 1});
    title->setPosition(-size.width / 2 + 12, size.height / 2 - 12);
    notice->addChild(title, 10);

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName(closeName);
    const Size closeSize = close->getContentSize();
    // Measured inwards from the top-right corner by the button's own size. On a 600 x 400 panel a
    // 50 x 50 button lands at x = 300 - 40 = 260, y = 200 - 30 = 170.
    close->setPosition(size.width / 2 - 0.8f * closeSize.width, size.height / 2 - 0.6f * closeSize.height);
    close->addClickEventListener([onClose = std::move(onClose)](Ref*) { onClose(); });
    notice->addChild(close, 20);
    return notice;
}

// Pops the notice out; once out of sight it takes no touch.
void popOut(Node* notice) {
    // Null as long as the matching check has built no notice in this scene.
    if (!notice) return;
    AnimationManager::scaleDownWithBackIn(notice, 0, kPopSeconds);
    // The notice is hidden, not removed: it stays a child of the scene, and the member pointing to
    // it stays usable.
    notice->runAction(Sequence::create(DelayTime::create(kPopSeconds), Hide::create()));
}

}  // namespace

// --- The clear panel and the reset ---------------------------------------------------------------

void GameScene::setupClearNode() {
    // Does nothing before the tutorial ends or once the panel exists, so it can be called again at
    // no cost.
    if (!game->tutorFinished || clearNode) return;
    clearNode = ClearNode::create(this);
    clearNode->setPosition(Game::SCREEN_CENTER);
    addChild(clearNode, kClearZ);
}

// The first call builds the panel and returns without calling show(); later calls reuse the same
// node and only show it.
void GameScene::setupResetNode() {
    if (!resetNode) {
        resetNode = ResetNode::create();
        resetNode->setPosition(Game::SCREEN_CENTER);
        addChild(resetNode, kResetZ);
        return;
    }
    resetNode->show();
}

// --- The rest panel ------------------------------------------------------------------------------

void GameScene::setupRestNode() {
    // Expects one call per scene. There is no check for an existing panel, so a second call would
    // add another panel and another touch catcher.
    restTimer = 0;
    restInterrupted = false;
    restNode = RestNode::create();
    restNode->setPosition(Game::SCREEN_CENTER);
    addChild(restNode, kRestZ);

    // It lets every touch through to what lies under it and only notes that one came.
    auto* catcher = createScreenButton(false);
    catcher->setName("restCatcher");
    catcher->setAnchorPoint({0, 0});
    catcher->setPosition({0, 0});
    // The tap only raises a flag here; updateRest() acts on it at its next run, which keeps every
    // restart of the timer in that one method.
    catcher->addClickEventListener([this](Ref* sender) { interruptBtnCallback(sender); });
    addChild(catcher, kCatcherZ);
}

void GameScene::showRestNode() { restNode->show(); }

void GameScene::interruptBtnCallback(Ref*) { restInterrupted = true; }

// False as well before setupRestNode() has made the panel.
bool GameScene::isRestShowing() const { return restNode && restNode->isVisible(); }

// Counts idle time and brings up the rest panel when it reaches kRestAfterSeconds. The order
// matters: add time, show if due, then clear. Clearing last drops the time of a run in which a
// touch came, and holds the timer at 0 while the panel is visible, so a full wait starts only
// after it has gone.
void GameScene::updateRest(float dt) {
    // The reset's rule, for the autoplayer: the item menu's button looks the same either way.
    // The reset node withdraws it when the scene goes.
    Facts::get().setFlag("canReset", game->canReset());
    // While the login bonus is visible the count pauses but is not cleared: 10 seconds counted
    // before it opens are still 10 when it closes, unless a touch resets them. loginBonusNode must
    // exist once the tutorial is finished, as it is read without a check.
    if (game->tutorFinished && !loginBonusNode->isVisible()) restTimer += dt;
    if (restTimer >= kRestAfterSeconds && !isRestShowing()) showRestNode();
    if (isRestShowing() || restInterrupted) {
        restTimer = 0;
        restInterrupted = false;
    }
}

// --- The notices shown once at start-up ----------------------------------------------------------

void GameScene::checkNeedShowGameFinishedPopup() {
    // The flag is taken down before anything is built, so each time it is raised gives one notice
    // however often this is called.
    if (!game->endingNoticePending) return;
    game->endingNoticePending = false;
    auto* locale = LocaleManager::getInstance();
    Size size;
    gameFinishedNotice = makeNotice("noticeEnd", "ED_POPUP_TITLE", "noticeEndClose",
                                    [this] { EDcloseBtnCallback(nullptr); }, &size);
    addChild(gameFinishedNotice, kNoticeZ);

    auto* picture = Sprite::createWithSpriteFrameName("ed_update.png");
    // Anchored by its bottom edge 10 above the centre, the picture fills the upper half; the line
    // at -20 parts it from the mail section below.
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(0, 10);
    gameFinishedNotice->addChild(picture, 5);
    auto* line = Sprite::createWithSpriteFrameName("line.png");
    line->setPosition(0, -20);
    gameFinishedNotice->addChild(line, 5);
    // The line is centred on x = 0, so its left end is minus half its width. A 500-wide line gives
    // -250, and the mail texts start at -230.
    const float lineLeft = -line->getContentSize().width / 2;

    auto* mailTitle =
        Label::createWithTTF(locale->getString("ED_POPUP_MAIL_TITLE"), Game::getTxtFontName(true), 20);
    mailTitle->setTextColor(Color4B(25, 173, 233, 255));
    mailTitle->setAnchorPoint({0, 1});
    mailTitle->setPosition(lineLeft + 20, line->getPositionY() - 25);
    gameFinishedNotice->addChild(mailTitle, 10);
    auto* mailDesc = Label::createWithTTF(locale->getString("ED_POPUP_MAIL_DESC"), Game::getTxtFontName(false), 18,
                                          {size.width - 80, 0});
    mailDesc->setLineSpacing(-3);
    mailDesc->setAnchorPoint({0, 1});
    // Both texts hang from their top edges, so each one's bottom is its y less its height. With
    // the title at -45 and 24 high, the description starts at -45 - 24 - 6 = -75 and moves down if
    // the title grows.
    mailDesc->setPosition(mailTitle->getPositionX(), mailTitle->getPositionY() - mailTitle->getContentSize().height - 6);
    gameFinishedNotice->addChild(mailDesc, 10);

    auto* mailPicture = Sprite::createWithSpriteFrameName("mail_ed_image.png");
    mailPicture->setAnchorPoint({0, 1});
    auto* mail = SmartButton::create("btn_evaluation_mail_.png", "", "", Widget::TextureResType::Plist);
    mail->setName("noticeEndMail");
    mail->setAnchorPoint({0, 0.5f});
    // The picture and the button beside it keep inside the panel, the picture smaller if need be.
    const Size mailSize = mailPicture->getContentSize();
    // Example: a 600 x 600 panel, a 200 x 150 picture and descBottom at -120 give a gap of 30 and
    // roomHigh = -150 + 276 = 126. With a 150-wide button and the texts at -230, roomWide is 334.
    const float gap = 0.2f * mailSize.height;
    const float descBottom = mailDesc->getPositionY() - mailDesc->getContentSize().height;
    const float roomHigh = descBottom - gap - (-size.height / 2 + 24);
    const float roomWide = size.width / 2 - 16 - mail->getContentSize().width - 30 - mailDesc->getPositionX();
    // The smallest ratio wins, and 1 stops the picture from being enlarged. With the numbers
    // above, 126 / 150 = 0.84 beats 334 / 200 = 1.67. A picture without size skips the division
    // and keeps scale 1.
    const float scale =
        mailSize.width > 0 && mailSize.height > 0 ? std::min({1.0f, roomHigh / mailSize.height, roomWide / mailSize.width}) : 1;
    mailPicture->setScale(scale);
    const float pictureTop = descBottom - gap * scale;
    mailPicture->setPosition(mailDesc->getPositionX(), pictureTop);
    gameFinishedNotice->addChild(mailPicture, 10);
    // Content size ignores scale, so it is multiplied in by hand here. The button's left-middle
    // anchor sets it level with the picture's middle.
    mail->setPosition(mailPicture->getPositionX() + mailSize.width * scale + 30, pictureTop - mailSize.height * scale / 2);
    mail->addClickEventListener([this](Ref* sender) { mailBtnCallback(sender); });
    gameFinishedNotice->addChild(mail, 10);

    AnimationManager::scaleUpWithBackOut(gameFinishedNotice, 0, kPopSeconds);
}

void GameScene::checkNeedShowTower9popup() {
    if (!game->newTowersNoticePending) return;
    game->newTowersNoticePending = false;
    Size size;
    newTowersNotice = makeNotice("noticeTowers", "TOWER_9_POPUP_TITLE", "noticeTowersClose",
                                 [this] { T9closeBtnCallback(nullptr); }, &size);
    addChild(newTowersNotice, kNoticeZ);

    auto* picture = Sprite::createWithSpriteFrameName("skit/popup_img.png");
    picture->setAnchorPoint({0.5f, 1});
    // The picture hangs from -20 and the text from 100, which leaves the text 120 units before it
    // runs over the picture.
    picture->setPosition(0, -20);
    newTowersNotice->addChild(picture, 5);
    auto* desc = Label::createWithTTF(LocaleManager::getInstance()->getString("TOWER_9_POPUP_DESC"),
                                      Game::getTxtFontName(false), 20, {size.width - 60, 0}, TextHAlignment::Center,
                                      TextVAlignment::Top);
    desc->setTextColor(Color4B(255, 255, 255, 255));
    desc->setAnchorPoint({0.5f, 1});
    desc->setPosition(0, 100);
    Game::changeLabelColor(desc, Color3B(239, 148, 21));
    newTowersNotice->addChild(desc, 10);

    AnimationManager::scaleUpWithBackOut(newTowersNotice, 0, kPopSeconds);
    // Half a second is twice the pop-in time, so the sound starts after the notice has reached its
    // full size.
    newTowersNotice->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] {
                                                    AudioManager::getInstance()->playSfx(kBroadcastSound);
                                                })));
}

// The close button made by makeNotice() passes null, so the sender must stay unread here and in
// T9closeBtnCallback().
void GameScene::EDcloseBtnCallback(Ref*) {
    playClickSound();
    popOut(gameFinishedNotice);
}

void GameScene::T9closeBtnCallback(Ref*) {
    playClickSound();
    popOut(newTowersNotice);
}

void GameScene::mailBtnCallback(Ref*) {
    playClickSound();
    sendSupportMail();
}

void GameScene::blockCallback(Ref*) {}

// --- The run's record ----------------------------------------------------------------------------

engine::SummaryMembers GameScene::progressSummary() {
    // This local hides the scene's member of the same name; the whole record comes from the Game
    // singleton.
    const Game* game = Game::getInstance();
    char finishedAt[32] = "null";
    // A negative time leaves the word null in place; 83.5 becomes 83.500.
    if (game->tutorFinishedAt >= 0) std::snprintf(finishedAt, sizeof finishedAt, "%.3f", game->tutorFinishedAt);
    // Every value is already text, with numbers, true, false and null written bare, without quotes
    // of their own.
    return {{"tutorIndex", std::to_string(game->tutorIndex)},
            {"tutorFinished", game->tutorFinished ? "true" : "false"},
            {"tutorFinishedAt", finishedAt},
            {"resetCount", std::to_string(game->resetCount)},
            {"clears", std::to_string(game->clearsThisRun)}};
}
