// SelectScene: making one · the walk · following the hero.
#include "scenes/SelectScene.h"

#include <algorithm>
#include <cmath>

#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/ScrollView.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "scenes/GameScene.h"
#include "scenes/SceneLog.h"
#include "scenes/SceneParts.h"

using namespace engine;

namespace {

constexpr int kWalkTag = 901;
// The hero is drawn smaller than in battle, to the size of the map's towers.
constexpr float kHeroScale = 0.55f;
// The map pictures stand this far above the safe bottom.
constexpr float kMapLift = 100;
constexpr int kMarkerZ = 10000;
constexpr int kHeroZ = 5000;

}  // namespace

// --- Making one ----------------------------------------------------------------------------------

SelectScene* SelectScene::create() { return createAutoreleased<SelectScene>(); }

float SelectScene::mapScale() { return CommonFunction::getInstance()->isTablet() ? 1.0f : 0.85f; }

int SelectScene::startTower(int lastTower) { return std::clamp(lastTower, -1, MAP_TOWER_COUNT - 2); }

std::vector<MapSpot> SelectScene::walkPath(int from) {
    const int to = startTower(from) + 1;
    return {mapSpotOfTower(startTower(from)), MAP_ROAD_BENDS[to], MAP_TOWER_SPOTS[to]};
}

float SelectScene::moveSeconds(float distance) { return std::clamp(distance / kWalkSpeed, kShortestMove, kLongestMove); }

void SelectScene::saveWalkPending() {
    Game::getInstance()->selectingScene = true;
    DataManager::getInstance()->saveData(SELECTING_SCENE_KEY, true, true);
}

bool SelectScene::init() {
    if (!Scene::init()) return false;
    traceCall("SelectScene::create");
    setName("SelectScene");
    game = Game::getInstance();

    // From here a stop resumes on the map; a reset that led here is over.
    game->selectingScene = true;
    std::vector<std::pair<std::string, std::string>> saves = {{SELECTING_SCENE_KEY, DataManager::toText(true)}};
    if (game->gameResetting) {
        game->gameResetting = false;
        saves.emplace_back(GAME_RESETTING_KEY, DataManager::toText(false));
    }
    DataManager::getInstance()->saveDataTogether(saves, true);

    scale = mapScale();
    mapBottom = Game::SCREEN_SAFE_BOTTOM + kMapLift;
    const Size screen = Game::SCREEN_SIZE;
    // The sea around the map, where the screen is taller than the map.
    addChild(LayerColor::create(Color4B(0x35, 0x60, 0xc4, 255), screen.width, screen.height), -1);
    view = ScrollView::create();
    view->setName("mapView");
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setContentSize(screen);
    view->setInnerContainerSize({MAP_WIDTH * scale, screen.height});
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    view->setSwallowTouches(false);
    // Taps on the map do nothing; the view follows the hero alone.
    view->setTouchEnabled(false);
    // The view is the whole screen: there is nothing around it to keep the map off. (The
    // engine's cut of a picture this wide also drew it shifted at a scale of 1.)
    view->setClippingEnabled(false);
    addChild(view, 0);

    auto* left = Sprite::createWithSpriteFrameName("bg_select_02.png");
    left->setAnchorPoint({0, 0});
    left->setScale(scale);
    left->setPosition(0, mapBottom);
    view->addChild(left, 0);
    auto* right = Sprite::createWithSpriteFrameName("bg_select_01.png");
    right->setAnchorPoint({0, 0});
    right->setScale(scale);
    right->setPosition(MAP_LEFT_PICTURE_WIDTH * scale, mapBottom);
    view->addChild(right, 0);

    fromTower = startTower(game->lastTower);
    const MapSpot to = MAP_TOWER_SPOTS[fromTower + 1];
    hero = Sprite::createWithSpriteFrameName("00_right.png");
    hero->setName("mapHero");
    hero->setAnchorPoint({0.5f, 0.1f});
    hero->setScale(kHeroScale * scale);
    hero->setPosition(mapToView(mapSpotOfTower(fromTower)));
    // Standing, he looks towards the tower he will walk to.
    hero->setFlippedX(to.x < mapSpotOfTower(fromTower).x);
    view->addChild(hero, kHeroZ);

    marker = Sprite::createWithSpriteFrameName("sead_select_X.png");
    marker->setName("mapMarker");
    marker->setAnchorPoint({0.5f, 0});
    marker->setScale(scale * 0.8f);
    marker->setPosition(mapToView(to) + Vec2(0, 120 * scale));
    marker->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {0, 10}), MoveBy::create(0.5f, {0, -10}))));
    view->addChild(marker, kMarkerZ);

    // The view starts at the map's right end, where the first towers stand, or further left
    // when the hero stands beyond the screen's left part.
    const float minX = screen.width - MAP_WIDTH * scale;
    float startX = minX;
    if (hero->getPositionX() + startX < screen.width * 0.4f) startX = std::clamp(screen.width / 2 - hero->getPositionX(), minX, 0.0f);
    view->setInnerContainerPosition({startX, 0});

    scheduleOnce([this](float) { startWalk(); }, kWalkDelay, "walk");
    scheduleUpdate();
    return true;
}

void SelectScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
}

Vec2 SelectScene::mapToView(const MapSpot& spot) const {
    return {static_cast<float>(spot.x) * scale, mapBottom + static_cast<float>(spot.y) * scale};
}

// --- The walk ------------------------------------------------------------------------------------

void SelectScene::startWalk() {
    walking = true;
    AudioManager::getInstance()->playBgm(kWalkMusic, 0, 0);
    const std::vector<MapSpot> path = walkPath(fromTower);
    std::vector<FiniteTimeAction*> steps;
    for (size_t i = 1; i < path.size(); ++i) {
        const float dx = static_cast<float>(path[i].x - path[i - 1].x);
        const float dy = static_cast<float>(path[i].y - path[i - 1].y);
        const float seconds = moveSeconds(std::hypot(dx, dy));
        // The frames follow the way he goes: his back going up the map, his side otherwise.
        const bool up = dy > std::fabs(dx);
        steps.push_back(CallFunc::create([this, up, left = dx < 0] {
            hero->stopActionByTag(kWalkTag);
            auto* frames = Animation::createWithNumberedFrames(up ? "00_back_%02d.png" : "00_right_%02d.png", 2, 0.2f);
            auto* loop = RepeatForever::create(Animate::create(frames));
            loop->setTag(kWalkTag);
            hero->runAction(loop);
            hero->setFlippedX(!up && left);
        }));
        steps.push_back(MoveTo::create(seconds, mapToView(path[i])));
    }
    steps.push_back(CallFunc::create([this] { walkFinished(); }));
    hero->runAction(Sequence::create(steps));
}

void SelectScene::walkFinished() {
    if (finished) return;
    finished = true;
    walking = false;
    hero->stopActionByTag(kWalkTag);
    hero->setFlippedX(false);
    hero->setSpriteFrame("00_front.png");
    game->lastTower = fromTower + 1;
    game->selectingScene = false;
    // The tower reached and the end of the walk, together: a stop can never keep one without
    // the other.
    DataManager::getInstance()->saveDataTogether({{LAST_TOWER_KEY, DataManager::toText(game->lastTower)},
                                                  {SELECTING_SCENE_KEY, DataManager::toText(false)}},
                                                 true);
    scheduleOnce([](float) { Director::getInstance()->replaceScene(TransitionFade::create(1, GameScene::create())); },
                 kLeaveDelay, "leave");
}

void SelectScene::update(float) {
    if (walking) followHero();
}

void SelectScene::followHero() {
    const float width = view->getContentSize().width;
    const float minX = width - view->getInnerContainerSize().width;
    view->setInnerContainerPosition({std::clamp(width / 2 - hero->getPositionX(), minX, 0.0f), 0});
}

std::vector<std::string> SelectScene::requiredSheets() const {
    return sheetsHolding({"bg_select_01.png", "bg_select_02.png", "00_right.png", "sead_select_X.png"});
}
