// SelectScene: the tower map, between one tower and the next. The hero stands at the tower he
// last reached (a new player at the start, before the first tower), walks the road to the next
// tower after a moment, the view following him, and the main scene of that tower follows.
//
// Sections: making one · the walk · what tests read.
//
// The map's spots and road come from TowerMapTable.h, the table the map pictures are drawn from.
// A stop anywhere on the map brings the same walk back at the next start: the map keeps
// "SELECTING_SCENE_KEY" set until the walk is over, and whoever decides that the map comes next
// sets it at that moment (saveWalkPending), so a stop in the fades before the map counts too.
#pragma once

#include <string>
#include <vector>

#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/TowerMapTable.h"

class Game;
namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class SelectScene : public engine::Scene {
public:
    // How long the hero stands before he sets off.
    static constexpr float kWalkDelay = 1.5f;
    // Map units a second, and the bounds of one straight move.
    static constexpr float kWalkSpeed = 130;
    static constexpr float kShortestMove = 0.4f;
    static constexpr float kLongestMove = 3.0f;
    // How long the map stays after the walk before the main scene comes.
    static constexpr float kLeaveDelay = 1.0f;
    static constexpr char kWalkMusic[] = "sounds/BGM/SUB-MIX1-957.mp3";

    // --- Making one ----------------------------------------------------------------------------
    static SelectScene* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    std::vector<std::string> requiredSheets() const override;

    // Records that the map comes next, at the moment that is decided.
    static void saveWalkPending();

    // --- The walk ------------------------------------------------------------------------------
    // The tower the hero leaves from: "LAST_TOWER_KEY", -1 (the start) to 10, so that there is
    // always a tower to walk to.
    static int startTower(int lastTower);
    // The points the hero walks through from that tower to the next, in map units.
    static std::vector<MapSpot> walkPath(int fromTower);
    // Seconds one straight move of `distance` map units takes.
    static float moveSeconds(float distance);
    // 1 on tablets, 0.85 on phones.
    static float mapScale();
    void walkFinished();

    // --- What tests read -----------------------------------------------------------------------
    // A map point in the view's inner container.
    engine::Vec2 mapToView(const MapSpot& spot) const;
    engine::Sprite* getHero() const { return hero; }
    engine::ScrollView* getView() const { return view; }
    int getFromTower() const { return fromTower; }
    bool isWalking() const { return walking; }
    bool isWalkFinished() const { return finished; }

private:
    void startWalk();
    void followHero();

    Game* game = nullptr;
    float scale = 1;
    float mapBottom = 0;
    int fromTower = -1;
    engine::ScrollView* view = nullptr;
    engine::Sprite* hero = nullptr;
    engine::Sprite* marker = nullptr;
    bool walking = false;
    bool finished = false;
};
