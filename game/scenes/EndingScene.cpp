/*
 * Plays a scripted conversation over one still picture. init() builds the stage and queues the
 * timed walks, and from then on actions, taps and callbacks drive the scene, with no per-frame
 * update of its own. The end of the second walk begins the talk, taps are handed to the skit, and
 * the skit's lines-done callback leads to finish(), which darkens the screen and replaces the
 * scene. The black cover serves both fades, and while an action runs on it taps are ignored.
 */
#include "scenes/EndingScene.h"

#include "core/CallTrace.h"
#include "core/Game.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/AudioManager.h"
#include "scenes/OpeningScene.h"
#include "scenes/SceneLog.h"
#include "scenes/SceneParts.h"
#include "scenes/SkitLayer.h"
#include "scenes/StoryTables.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// The tap area lies over the skit, so figures and bubbles do not come between it and a finger; the
// black cover is drawn over both.
constexpr int kSkitZ = 100;
constexpr int kTapZ = 3000;
constexpr int kCoverZ = 10000;

// A figure walks in from the left: its walk loop while it moves, then it stands.
void walkIn(SkitLayer* skit, SkitFigure slot, Animation* walk, const char* stand, float after, float distance,
            float seconds, std::function<void()> then) {
    Sprite* figure = skit->getFigure(slot);
    // The endless walk loop runs beside this sequence as its own action. Placed inside it, the
    // loop would never finish and the later steps would not be reached.
    figure->runAction(Sequence::create(
        DelayTime::create(after), CallFunc::create([figure, walk] {
            figure->runAction(RepeatForever::create(Animate::create(walk)));
        }),
        MoveBy::create(seconds, {distance, 0}), CallFunc::create([figure, stand, then = std::move(then)] {
            figure->stopAllActions();
            // The loop may stop on either walking frame, so the standing picture is set, and only
            // after the loop can no longer replace it.
            figure->setSpriteFrame(stand);
            if (then) then();
        })));
}

}  // namespace

EndingScene* EndingScene::create() { return createAutoreleased<EndingScene>(); }

bool EndingScene::init() {
    if (!Scene::init()) return false;
    traceCall("EndingScene::create");
    setName("EndingScene");

    addChild(makeScreenPicture("bg_ed.png"), 0);
    tapArea = makeScreenTapArea("endingTap", [this](Ref* sender) { tapCallback(sender); });
    addChild(tapArea, kTapZ);
    cover = makeScreenCover(255);
    addChild(cover, kCoverZ);
    cover->runAction(Sequence::create(DelayTime::create(kCoverWait), FadeOut::create(kCoverFade)));

    skit = SkitLayer::create();
    addChild(skit, kSkitZ);
    skit->setLines("FINAL_ED_STORY_TEXT", {}, STORY_ED_SPEAKER);
    skit->setStaging(story_staging::kEnding);
    skit->setBubbleBounds(0, Game::SCREEN_SIZE.width);
    skit->setOnLinesDone([this] { finish(); });

    const float floor = Game::SCREEN_CENTER.y - 220;
    const float centre = Game::SCREEN_CENTER.x;
    Sprite* headmaster = skit->addFigure(SkitFigure::Opponent, "skit/boss_front.png", {centre + 170, floor});
    headmaster->setFlippedX(true);
    // MoveBy adds the same 320 back, so the hero stops at centre - 90 and the heroine 100 behind
    // him.
    skit->addFigure(SkitFigure::Hero, "00_right.png", {centre - 90 - kWalkIn, floor});
    skit->addFigure(SkitFigure::Heroine, "skit/heroine_right.png", {centre - 190 - kWalkIn, floor});
    auto* heroWalk = Animation::createWithNumberedFrames("00_right_%02d.png", 2, 0.2f);
    auto* heroineWalk = Animation::createWithNumberedFrames("skit/heroine_right_%02d.png", 2, 0.2f);
    skit->setWalk(SkitFigure::Hero, heroWalk, "00_right.png");
    skit->setWalk(SkitFigure::Heroine, heroineWalk, "skit/heroine_right.png");
    skit->makeBubbles("skit/talk.png");
    skit->setSpeakerPlace(0, {SkitFigure::Hero, {-5, 40}});
    skit->setSpeakerPlace(1, {SkitFigure::Opponent, {-30, 40}});
    skit->setSpeakerPlace(2, {SkitFigure::Heroine, {-30, 30}});

    // The hero sets off after a second, the heroine after two; the talk begins when she arrives.
    walkIn(skit, SkitFigure::Hero, heroWalk, "00_right.png", 1, kWalkIn, kWalkSeconds, nullptr);
    // She arrives at 2 + 2 = 4 seconds and he at 1 + 2 = 3, so both stand when the talk begins. If
    // the timings change, this callback belongs to whoever arrives last.
    walkIn(skit, SkitFigure::Heroine, heroineWalk, "skit/heroine_right.png", 2, kWalkIn, kWalkSeconds,
           [this] { skit->begin(); });
    return true;
}

void EndingScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
    AudioManager::getInstance()->playBgm(kEndingMusic, 0, 0);
}

void EndingScene::tapCallback(Ref*) {
    // The opening wait and fade keep the cover busy for 1 + 2 = 3 seconds.
    if (leaving || cover->getNumberOfRunningActions() > 0) return;
    skit->tap();
}

void EndingScene::finish() {
    if (leaving) return;
    // Set before the fade starts, so a repeated call cannot queue a second scene change.
    leaving = true;
    skit->setEnded();
    // The second-part opening follows: the climb already stands at the ninth tower.
    cover->runAction(Sequence::create(FadeIn::create(2.0f), CallFunc::create([] {
                                          Director::getInstance()->replaceScene(OpeningScene::create());
                                      })));
}

std::vector<std::string> EndingScene::requiredSheets() const {
    return sheetsHolding({"bg_ed.png", "skit/boss_front.png", "00_right.png", "skit/heroine_right.png"});
}
