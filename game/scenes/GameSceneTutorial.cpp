// GameScene, the tutorial: its pieces · the steps · the end · what the frame and the footer ask.
//
// A new player is led through the first floors by numbered steps (Game::tutorIndex). Each step
// shows its notice, points at what to touch, and either moves on by itself after a while or waits
// for the part of the game it points at (the battle, the hero's level-up, the party menu) to call
// nextTutorStep(). The steps a restart must not repeat are saved as they run, so a restart resumes
// at the step last saved. The tutorial's timers run on the scene under their own keys: a step that
// starts a timer again replaces it, and the timers end with the scene.
#include <algorithm>
#include <cmath>

#include "battle/Battlefield.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "platform/NotificationManager.h"
#include "scenes/GameScene.h"
#include "ui/TutorialNode.h"

using namespace engine;

namespace {

constexpr int kTutorZ = 11022;
constexpr int kBandZ = 10000;
constexpr float kBandHeight = 180;
constexpr uint8_t kBandOpacity = 200;
const Color4B kBandColor(244, 137, 242, kBandOpacity);

// A step that moves on by itself does so after this long.
constexpr float kAutoSeconds = 3.5f;
// The pointer shows this long after its step began, and the next step follows this long later.
constexpr float kPointerDelay = 1.5f;
constexpr float kAfterPointer = 0.5f;

// The timers of the steps, by key.
constexpr char kAutoKey[] = "tutorAuto";
constexpr char kPointerKey[] = "tutorPointer";
constexpr char kNextKey[] = "tutorNext";
constexpr char kDemoKey[] = "tutorDemo";
constexpr char kPermissionKey[] = "tutorPermission";

// The looping actions of the pointer and its hand.
constexpr int kLoopTag = 0x7470;
// The notice's own timed hide (steps 10 and 19); a step that stops the notice's actions ends it.
constexpr int kNoticeTimerTag = 0x746e;

// The rectangle a node covers on the screen (it is not turned).
Rect screenRect(const Node* node) {
    const Vec2 a = node->convertToWorldSpace({0, 0});
    const Vec2 b = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The pointer's place for a control: the place the steps were drawn up with, when it lies on the
// control as this screen lays it out, else the control's middle.
Vec2 onControl(Vec2 planned, const Rect& control) {
    if (control.size.width <= 0 || control.size.height <= 0 || control.containsPoint(planned)) return planned;
    return {control.getMidX(), control.getMidY()};
}

// The steps whose number is saved as they run: a restart resumes at the last of them.
bool isSavedStep(int step) {
    switch (step) {
        case 6: case 7: case 9: case 10: case 11: case 13: case 15: case 17: case 23: return true;
        default: return false;
    }
}

}  // namespace

// --- The tutorial's pieces -----------------------------------------------------------------------

void GameScene::setupTutorNode() {
    if (game->tutorFinished || tutorialNode) return;
    tutorialNode = TutorialNode::create();
    tutorialNode->setTutorialEndCallback([this] { finishTutorial(); });
    addChild(tutorialNode, kTutorZ);

    tutorPush = Sprite::createWithSpriteFrameName("tutorial_push.png");
    tutorPush->setName("tutorPointer");
    tutorPush->setPosition(Game::SCREEN_CENTER);
    tutorPush->setVisible(false);
    addChild(tutorPush, kTutorZ);
    tutorHand = Sprite::createWithSpriteFrameName("tutorial_hand.png");
    tutorHand->setAnchorPoint({1, 0});
    tutorHand->setPosition(40, tutorPush->getContentSize().height - 10);
    tutorPush->addChild(tutorHand);
    startTutorPointerLoops();

    tutorBand = LayerColor::create(kBandColor, 10 * Game::SCREEN_SIZE.width, kBandHeight);
    tutorBand->setName("tutorBand");
    tutorBand->setPosition(0, pageView->getPositionY() - kBandHeight);
    tutorBand->setVisible(false);
    addChild(tutorBand, kBandZ);

    tutorReady = true;
    nextTutorStep();
}

float GameScene::tutorTabletShift() const { return CommonFunction::getInstance()->isTablet() ? 50.0f : 0.0f; }

Vec2 GameScene::tutorPointerTarget(int step) const {
    const float m = tutorTabletShift();
    const Vec2 c = Game::SCREEN_CENTER;
    const float sb = Game::SCREEN_SAFE_BOTTOM;
    auto rectOf = [this](const char* name) {
        const Node* node = findDescendantByName(name);
        return node ? screenRect(node) : Rect();
    };
    switch (step) {
        case 4: {
            // The floors' hero band, where the taps of step 6 summon.
            const Rect view = screenRect(pageView);
            const float bottom = battlefield->convertToWorldSpace({0, 20}).y;
            const float top = battlefield->convertToWorldSpace({0, 125}).y;
            const Rect band(view.getMinX(), bottom, view.size.width, top - bottom);
            return onControl({c.x - 180, c.y + sb + 150 - m}, band);
        }
        case 7: return onControl({c.x + 230, c.y + sb - m}, rectOf("btnHeroLevelUp"));
        case 13: return onControl({c.x - 245, c.y - (sb + 450 - m)}, rectOf("footerBtn0"));
        case 14: return onControl({c.x + 235, c.y - 70 - sb - m}, rectOf("btnPartySpBuy0"));
        case 19: {
            // The demonstration swipes where a swipe turns the floors: above the hero band (where
            // a touch keeps the pages still) and below the notice box.
            Vec2 start(c.x + 30, c.y + sb + 250 - m);
            const float swipeBottom = battlefield->convertToWorldSpace({0, 125}).y;
            const float viewTop = screenRect(pageView).getMaxY();
            if (start.y < swipeBottom || start.y > viewTop) start.y = std::min(swipeBottom + 20, viewTop);
            return start;
        }
        default: return c;
    }
}

void GameScene::startTutorPointerLoops() {
    // The hand blinks twice and rests; the pointer bobs twice and rests.
    tutorHand->stopAllActionsByTag(kLoopTag);
    Action* blink = tutorHand->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.2f), Show::create(), DelayTime::create(0.2f), Hide::create(), DelayTime::create(0.2f),
        Show::create(), DelayTime::create(0.2f), Hide::create(), DelayTime::create(1.0f))));
    blink->setTag(kLoopTag);
    tutorPush->stopAllActionsByTag(kLoopTag);
    Action* bob = tutorPush->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.2f, {0, 5}), MoveBy::create(0.2f, {0, -5}), MoveBy::create(0.2f, {0, 5}),
        MoveBy::create(0.2f, {0, -5}), DelayTime::create(1.0f))));
    bob->setTag(kLoopTag);
}

void GameScene::placeTutorPointer(Vec2 point, bool thenNextStep) {
    // The bob moves the pointer by steps: it starts again from the new place, so it never drifts.
    tutorPush->stopAllActions();
    tutorPush->setVisible(false);
    tutorPush->setOpacity(255);
    tutorPush->setPosition(point);
    startTutorPointerLoops();
    scheduleOnce([this](float) { tutorPush->setVisible(true); }, kPointerDelay, kPointerKey);
    if (thenNextStep) scheduleOnce([this](float) { nextTutorStep(); }, kPointerDelay + kAfterPointer, kNextKey);
}

void GameScene::tutorAutoStep() {
    scheduleOnce(
        [this](float) {
            hideTutorHand();
            nextTutorStep();
        },
        kAutoSeconds, kAutoKey);
}

void GameScene::startSwipeDemonstration() {
    const Vec2 start = tutorPointerTarget(19);
    tutorHand->stopAllActions();
    tutorPush->stopAllActions();
    tutorPush->setOpacity(255);
    tutorPush->setPosition(start);
    tutorPush->setVisible(true);
    tutorHand->setVisible(true);
    // A finger pressing and pulling the floors to the left, again and again.
    tutorPush->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, {0, 5}),
                                                                MoveBy::create(0.4f, {-30, 0}),
                                                                DelayTime::create(0.6f), Place::create(start))));
    tutorBand->stopAllActions();
    tutorBand->setOpacity(kBandOpacity);
    tutorBand->setVisible(true);
    tutorBand->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.5f, 90), FadeTo::create(0.5f, kBandOpacity))));
}

// --- The steps -----------------------------------------------------------------------------------

void GameScene::nextTutorStep() {
    if (game->tutorFinished || !tutorReady) return;
    // A damaged step reads as the first; any step past the last is the end.
    const int s = std::clamp(game->tutorIndex, 0, 25);

    switch (s) {
        case 0: case 1: case 2: case 3: case 12: case 16: case 17: case 18: case 22:
            tutorialNode->show();
            tutorAutoStep();
            break;
        case 4:
            tutorialNode->show();
            placeTutorPointer(tutorPointerTarget(4), true);
            break;
        case 5: case 8: case 11: case 15:
            // Nothing to show: the index moves on, and the next step waits for its caller.
            break;
        case 6: case 9:
            tutorialNode->show();
            tutorAutoStep();
            break;
        case 7:
            tutorialNode->show();
            placeTutorPointer(tutorPointerTarget(7), true);
            break;
        case 10:
            tutorialNode->show();
            tutorialNode->stopActionByTag(kNoticeTimerTag);
            tutorialNode->runAction(Sequence::create(DelayTime::create(kAutoSeconds), CallFunc::create([this] {
                                                         hideTutorNoti();
                                                     })))->setTag(kNoticeTimerTag);
            break;
        case 13:
            tutorialNode->show();
            // The party button; tapping it while the pointer shows is step 14.
            placeTutorPointer(tutorPointerTarget(13), false);
            break;
        case 14:
            // The pointer leaves the party button for the first special character's recruit
            // button, once the party panel has come up.
            tutorHand->stopAllActions();
            tutorHand->setVisible(false);
            tutorPush->stopAllActions();
            tutorPush->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                tutorPush->runAction(Sequence::create(MoveTo::create(0.5f, tutorPointerTarget(14)),
                                                      CallFunc::create([this] { startTutorPointerLoops(); })));
            })));
            scheduleOnce([this](float) { nextTutorStep(); }, 1.5f + kAfterPointer, kNextKey);
            break;
        case 19:
            tutorialNode->show();
            tutorialNode->stopActionByTag(kNoticeTimerTag);
            tutorialNode->runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([this] {
                                                         hideTutorNoti();
                                                     })))->setTag(kNoticeTimerTag);
            // The swipe is taken only once the demonstration runs: the battle asks at step 20.
            scheduleOnce(
                [this](float) {
                    startSwipeDemonstration();
                    game->tutorIndex = 20;
                },
                1.0f, kDemoKey);
            return;
        case 20:
            game->tutorIndex = 21;
            nextTutorStep();
            return;
        case 21:
            tutorialNode->stopAllActions();
            tutorialNode->show();
            tutorAutoStep();
            tutorPush->stopAllActions();
            tutorHand->stopAllActions();
            tutorPush->runAction(FadeOut::create(0.3f));
            tutorBand->stopAllActions();
            tutorBand->runAction(Sequence::create(FadeOut::create(0.3f), Hide::create()));
            break;
        case 23:
            // The notice goes before the index moves on: a hide at step 24 would end the tutorial
            // before the second boss's story.
            hideTutorNoti();
            break;
        case 24: case 25:
            finishTutorial();
            break;
        default: break;
    }
    if (isSavedStep(s)) DataManager::getInstance()->saveData(TUTOR_INDEX_KEY, s, true);
    game->tutorIndex = s + 1;
}

void GameScene::hideTutorNoti() {
    if (tutorialNode) tutorialNode->hide();
}

void GameScene::hideTutorHand() {
    if (tutorPush) tutorPush->setVisible(false);
}

bool GameScene::isTutorPointerVisible() const { return tutorPush && tutorPush->isVisible(); }

// --- The end -------------------------------------------------------------------------------------

void GameScene::finishTutorial() {
    if (game->tutorFinished) return;
    game->tutorFinished = true;
    DataManager::getInstance()->saveData(TUTOR_FINISHED_KEY, true, true);
    game->tutorFinishedAt = Director::getInstance()->getTotalTime();
    game->checkHaveNewAchi();
    for (const char* key : {kAutoKey, kPointerKey, kNextKey, kDemoKey}) unschedule(key);
    hideTutorHand();
    if (tutorBand) tutorBand->setVisible(false);
    scheduleOnce([](float) { NotificationManager::getInstance()->grantPermission(); }, 0.5f, kPermissionKey);
}

// --- What the frame asks -------------------------------------------------------------------------

void GameScene::updateTutorial() {
    if (game->tutorFinished || !tutorReady) return;
    if (storyScene) {
        // A tutorial boss tapped down, perhaps ahead of its step: its story covers the screen and
        // its end builds the scene the tutorial goes on in. Nothing of this step shows over it.
        for (const char* key : {kAutoKey, kPointerKey, kNextKey, kDemoKey}) unschedule(key);
        hideTutorHand();
        tutorBand->setVisible(false);
        if (tutorialNode->isShowing() && game->tutorIndex != 24) hideTutorNoti();
        return;
    }
    // Step 16 comes once the first special character has been recruited.
    if (game->tutorIndex == 16 && game->spCharLevel[0] >= 1) nextTutorStep();
}
