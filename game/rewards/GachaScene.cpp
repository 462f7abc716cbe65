// GachaScene: building the room · entering it · the first talk and the greeting · the walk to
// the machine · taps.
#include "rewards/GachaScene.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "scenes/GameScene.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

constexpr int kWalkTag = 0x6777;  // the walk's frame animation on the hero
constexpr float kFloorY = 75;
constexpr float kStandX = -180;
// The machine stands in the room's picture a little left of the middle; the hero steps up
// to its front, seen from behind.
constexpr float kMachineX = -28;
constexpr float kStepUp = 18;
// Width and height of the area that takes taps for the machine; machinePosition derives its middle
// from the height.
const Vec2 kMachineArea(92, 200);
const Vec2 kKeeperPosition(190, 76);
constexpr float kKeeperScale = 0.75f;
constexpr float kBubbleScale = 1.0f;
// The bubble's tail tip, as a fraction of its picture's width from the left: a little left
// of the middle.
constexpr float kTailAt = 0.53f;
// The value in GACHA_FIRST_STORY that marks a line as the keeper's; placeBubble treats any other
// value as the hero's.
constexpr int kKeeper = 1;

// The extra reference belongs to the page, so the same animation can be played again on later
// walks; the destructor gives it back.
Animation* walkAnimation(const char* pattern) {
    auto* animation = Animation::createWithNumberedFrames(pattern, 2, 0.2f);
    animation->retain();
    return animation;
}

}  // namespace

GachaScene* GachaScene::create(GameScene* scene) { return createAndSetUp<GachaScene>(scene); }

// The tests cover a page that is destroyed before setup has made these.
GachaScene::~GachaScene() {
    if (skip) skip->release();
    if (rightWalk) rightWalk->release();
    if (backWalk) backWalk->release();
}

// --- Building the room ---------------------------------------------------------------------------

bool GachaScene::setup(GameScene* owner) {
    scene = owner;
    game = Game::getInstance();
    setName("gachaPage");
    // The page's own copy of the flag, which firstStoryEnd later sets together with the one in
    // Game and the saved one.
    storySeen = game->gachaStory;
    rightWalk = walkAnimation("00_right_%02d.png");
    backWalk = walkAnimation("00_back_%02d.png");
    setupScene();
    return true;
}

void GachaScene::setupScene() {
    background = Sprite::createWithSpriteFrameName("bg_gacha.png");
    // With the anchor at the bottom middle, x 0 is the centre of the room and y 0 its lower edge;
    // the positions below count from there.
    background->setAnchorPoint({0.5f, 0});
    addChild(background, 0);
    setContentSize(background->getContentSize());

    // The machine is part of the room's picture; an invisible button covers it.
    machine = SmartButton::create("none.png");
    machine->setName("gachaMachine");
    const Size none = machine->getContentSize();
    if (none.width > 0 && none.height > 0) machine->setScale(kMachineArea.x / none.width, kMachineArea.y / none.height);
    machine->setZoomScale(0);
    machine->setPosition(machinePosition());
    machine->addClickEventListener([this](Ref* sender) { gachabtnCallback(sender); });
    addChild(machine, 1);

    keeper = Sprite::createWithSpriteFrameName("chara_gacha.png");
    keeper->setName("gachaKeeper");
    keeper->setAnchorPoint({0.5f, 0});
    keeper->setScale(kKeeperScale);
    keeper->setPosition(kKeeperPosition);
    addChild(keeper, 5);

    hero = Sprite::createWithSpriteFrameName("00_right.png");
    hero->setName("gachaHero");
    hero->setAnchorPoint({0.5f, 0});
    // Past the left edge of the room: in a picture 1000 wide the edge lies at -500 and the hero
    // waits at -600.
    hero->setPosition(-0.6f * background->getContentSize().width, kFloorY);
    addChild(hero, 10);

    bubble = Node::create();
    bubble->setName("gachaBubble");
    bubble->setVisible(false);
    addChild(bubble, 20);
    bubbleFrame = Sprite::createWithSpriteFrameName("skit/talk.png");
    bubbleFrame->setScale(kBubbleScale);
    bubble->addChild(bubbleFrame, 0);
    const Size frame = bubbleFrame->getContentSize() * kBubbleScale;
    bubbleLabel = Label::createWithTTF("", Game::getTxtFontName(true), 18, {frame.width - 30, frame.height * 0.62f},
                                       TextHAlignment::Center, TextVAlignment::Center);
    bubbleLabel->setName("gachaLine");
    bubbleLabel->setOverflow(Overflow::Shrink);
    bubbleLabel->setTextColor(Color4B(40, 32, 48, 255));
    bubble->addChild(bubbleLabel, 1);

    // The first talk's skip covers the whole screen while the talk plays.
    skip = SmartButton::create("none.png");
    skip->setName("gachaSkip");
    const Size skipPicture = skip->getContentSize();
    if (skipPicture.width > 0 && skipPicture.height > 0)
        skip->setScale(Game::SCREEN_SIZE.width / skipPicture.width, Game::SCREEN_SIZE.height / skipPicture.height);
    skip->setZoomScale(0);
    skip->setVisible(false);
    skip->setPosition(Game::SCREEN_CENTER);
    skip->addClickEventListener([this](Ref* sender) { skipbtnCallback(sender); });
    // Retained while it waits for the main scene to put it over the bars.
    skip->retain();
}

// The tap area stands on the floor line, so its middle is at 75 + 200 / 2 = 175.
Vec2 GachaScene::machinePosition() const { return {kMachineX, kFloorY + kMachineArea.y / 2}; }

// --- Entering the room ---------------------------------------------------------------------------

void GachaScene::enterGachaScene() {
    DataManager::getInstance()->saveData(GACHA_SCENE_ENTER_KEY, true, true);
    // Timers and moves of an earlier visit go first; a late callback could otherwise set ready or
    // show a line in the middle of the new one.
    stopAllActions();
    unschedule("gachaLine");
    hero->stopAllActions();
    bubble->stopAllActions();
    hero->setSpriteFrame("00_right.png");
    hero->setPosition(-0.6f * background->getContentSize().width, kFloorY);
    placeBubble(kKeeper);
    bubbleLabel->setString(LocaleManager::getInstance()->getString("GACHA_NPC_TALK"));
    bubble->setVisible(false);
    skip->setVisible(false);
    // The hero is back at the edge, so the next turn needs the whole walk again.
    atMachine = false;
    storyDone = false;
    ready = false;
    storyPlaying = false;
    if (storySeen) {
        runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { playStory(); })));
        return;
    }
    lineCounter = 0;
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
        walk(rightWalk);
        // The first line comes three seconds after entering, one of waiting and two of walking.
        // heroStand already sets ready here, yet the machine stays shut because storySeen is still
        // false.
        hero->runAction(Sequence::create(MoveTo::create(2.0f, {kStandX, kFloorY}), CallFunc::create([this] {
            heroStand();
            playFirstStory();
        })));
    })));
}

// Loops the frames apart from the movement. The tag lets a new walk replace the old one while
// other actions on the hero go on.
void GachaScene::walk(Animation* animation) {
    hero->stopAllActionsByTag(kWalkTag);
    Action* steps = hero->runAction(RepeatForever::create(Animate::create(animation)));
    steps->setTag(kWalkTag);
}

// The walk's frames loop without end, so they are stopped before the standing picture is set;
// otherwise the next frame would replace it.
void GachaScene::heroStand() {
    hero->stopAllActions();
    hero->setSpriteFrame("00_right.png");
    ready = true;
}

// --- The first talk and the greeting -------------------------------------------------------------

void GachaScene::playStory() {
    walk(rightWalk);
    hero->runAction(Sequence::create(MoveTo::create(2.0f, {kStandX, kFloorY}), CallFunc::create([this] { heroStand(); })));
    bubble->runAction(Sequence::create(DelayTime::create(1.0f), Show::create(), DelayTime::create(2.5f), Hide::create(),
                                       CallFunc::create([this] { storyEnd(); })));
}

void GachaScene::storyEnd() { storyDone = true; }

// Steps through the talk by scheduling itself: each call shows one line and moves the counter on,
// and the call after the last line finds the counter at kFirstStoryLines and ends the talk.
void GachaScene::playFirstStory() {
    if (storySeen) return;
    storyPlaying = true;
    if (lineCounter >= kFirstStoryLines) {
        firstStoryEnd();
        return;
    }
    showLine(lineCounter++);
    scheduleOnce([this](float) { playFirstStory(); }, kLineSeconds, "gachaLine");
}

void GachaScene::showLine(int line) {
    placeBubble(GACHA_FIRST_STORY[line]);
    bubbleLabel->setString(LocaleManager::getInstance()->getString("GACHA_FIRST_STORY", std::vector<int>{line}, ""));
    bubble->setVisible(true);
    skip->setVisible(true);
}

void GachaScene::placeBubble(int speaker) {
    // Over the speaker, the tail at the speaker; the keeper's bubble is the hero's mirrored.
    const bool byKeeper = speaker == kKeeper;
    const Sprite* figure = byKeeper ? keeper : hero;
    // The content size leaves out the scale, so it is multiplied in: a keeper picture 200 high at
    // 0.75 gives 200 * 0.75 * 0.55 = 82.5 above the feet.
    const float mouth = figure->getContentSize().height * figure->getScaleY() * 0.55f;
    Vec2 tip = figure->getPosition() + Vec2(0, mouth) + (byKeeper ? Vec2(-25, 50) : Vec2(5, 40));
    const Size frame = bubbleFrame->getContentSize() * kBubbleScale;
    // The bubble stays inside the room, below the header.
    tip.y = std::min(tip.y, getContentSize().height - frame.height);
    bubble->setPosition(tip);
    bubbleFrame->setFlippedX(byKeeper);
    // Flipping the picture moves the tail but not the anchor, so the anchor is mirrored too: 0.53
    // for the hero, 0.47 for the keeper.
    bubbleFrame->setAnchorPoint({byKeeper ? 1 - kTailAt : kTailAt, 0});
    // Brings the text back to the picture's middle, since the bubble's origin is at the tail. For
    // a frame 200 wide that is -6 for the hero and 6 for the keeper.
    const float centreX = (0.5f - (byKeeper ? 1 - kTailAt : kTailAt)) * frame.width;
    bubbleLabel->setPosition(centreX, frame.height * 0.58f);
}

// Reached by the timer or by a skip past the last line. storySeen is set before the pop-up opens,
// and from then on playFirstStory and the skip do nothing and the machine answers taps.
void GachaScene::firstStoryEnd() {
    unschedule("gachaLine");
    bubble->setVisible(false);
    skip->setVisible(false);
    storyPlaying = false;
    storyDone = true;
    ready = true;
    storySeen = true;
    game->gachaStory = true;
    DataManager::getInstance()->saveData(GACHA_STORY_KEY, true, true);
    game->gachaBusy = false;
    scene->showGachaNode();
}

// --- The walk to the machine ---------------------------------------------------------------------

void GachaScene::playGacha() {
    ready = false;
    if (atMachine) {
        scene->playGachaAnimate();
        return;
    }
    walkToMachine();
}

// First of three steps, each started by the end of the one before: half a second sideways to the
// machine, 0.3 seconds up to its front, then a pause of one second before the animation.
void GachaScene::walkToMachine() {
    walk(rightWalk);
    hero->runAction(Sequence::create(MoveTo::create(0.5f, {kMachineX, kFloorY}),
                                     CallFunc::create([this] { heroWalkFront(); })));
}

void GachaScene::heroWalkFront() {
    walk(backWalk);
    hero->runAction(Sequence::create(MoveBy::create(0.3f, {0, kStepUp}), CallFunc::create([this] { arriveMachine(); })));
}

void GachaScene::arriveMachine() {
    // Ends the looping back walk, which would otherwise go on changing the picture set next.
    hero->stopAllActions();
    hero->setSpriteFrame("00_back_00.png");
    atMachine = true;
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { scene->playGachaAnimate(); })));
}

// --- Taps ----------------------------------------------------------------------------------------

void GachaScene::skipbtnCallback(Ref*) {
    if (!storyPlaying || storyDone || storySeen) return;
    // The line's own timer is dropped, so each line is shown once and the talk ends once.
    unschedule("gachaLine");
    playFirstStory();
}

// Opens the pop-up only after the first talk and while no turn runs: playGacha clears ready, and
// it comes back through setReady when the series is over.
void GachaScene::gachabtnCallback(Ref*) {
    if (!storySeen || !ready) return;
    playClickSound();
    scene->showGachaNode();
}
