// The layer on which the tower is fought. The tower's floors lie side by side in a horizontal
// page view, one screen-wide page per floor; units and monsters are placed directly in the page
// view's content (floor f covers x from (f - 1) to f screen widths) and scroll with it.
//
// Every frame the battlefield spawns units on timers, moves and fights them, removes the ones
// that are done, updates the monsters, places blue chests, and advances past bosses and towers.
// Taps summon heroes, open blue chests and finish a boss that waits for its tap.
//
// Sections: creation · the frame (phases) · fighting · floors and skills · touches · what the
// host reads · fields.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

class Army;
class BlueTreasure;
class Enemy;
class Floor;
class Game;
class GameSceneHooks;
namespace engine {
class Event;
class EventListenerTouchOneByOne;
class PageView;
class Sprite;
class Touch;
}  // namespace engine

class Battlefield : public engine::Node {
public:
    // How many party and special characters may be on the field at once, unless the build's
    // "battleMaxCharsOnField" setting says otherwise. Without a cap, a boss left waiting for its
    // tap (it hurts nobody and never falls) would let the field fill up without end.
    static constexpr int kDefaultMaxCharsOnField = 300;
    // The tap band: taps with kTapBandLow < y < kTapBandHigh summon heroes and finish bosses;
    // touches at or above kTapBandHigh swipe the floors.
    static constexpr float kTapBandLow = 20;
    static constexpr float kTapBandHigh = 125;

    // --- creation ------------------------------------------------------------------------------
    // `scene` is borrowed and may be null (no tutorial, no notices); the page view is borrowed
    // and must outlive the battlefield (the battlefield lives in its content).
    static Battlefield* create(GameSceneHooks* scene, engine::PageView* pageView);
    bool setup(GameSceneHooks* scene, engine::PageView* pageView);
    void setupEnemy();
    void setupBackground();

    // --- the frame -----------------------------------------------------------------------------
    void update(float dt) override;

    // --- fighting ------------------------------------------------------------------------------
    void process(const std::vector<engine::RefPtr<Army>>& units, float dt);
    bool checkCollision(Army* unit, Enemy* monster) const;
    // One exchange of blows.
    void battle(Army* unit, Enemy* monster);

    // --- floors and skills ---------------------------------------------------------------------
    void unlockFloor(int floor);
    void killEnemyOnScreen();
    void checkHaveBlueTreasure();

    // --- touches -------------------------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void scrollViewCallback(engine::Ref* sender, engine::ScrollView::EventType type);

    // --- what the host reads -------------------------------------------------------------------
    // The battlefield on stage, or null.
    static Battlefield* current();
    // Members of the headless run's closing line: "bossWaiting" and "heroesOnField".
    static std::vector<std::pair<std::string, std::string>> summaryMembers();
    int totalFloors() const { return totalFloor; }
    // The current page, 0 when the view reports none.
    int currentPage() const;
    // The monster of floor f (1-based), null outside the tower.
    Enemy* enemyOfFloor(int floor) const;
    // The current top boss's monster waits for the player's tap.
    bool isBossWaiting() const;
    bool isFloorUnlocked(int floor) const;
    // Hero taps and the hold summoning: creates a hero on floor index `floorIndex`.
    Army* summonHero(int floorIndex);
    void setMaxCharsOnField(int count) { maxCharsOnField = count; }
    int getMaxCharsOnField() const { return maxCharsOnField; }

    // --- fields --------------------------------------------------------------------------------
    Game* game = nullptr;
    GameSceneHooks* scene = nullptr;       // borrowed
    engine::PageView* pageView = nullptr;  // borrowed
    std::vector<Floor*> floors;            // children of the pages
    std::vector<engine::RefPtr<Army>> heroes;
    std::vector<engine::RefPtr<Army>> chars;
    std::vector<engine::RefPtr<Enemy>> enemies;  // index floor - 1
    std::vector<engine::RefPtr<BlueTreasure>> blueTreasures;
    std::vector<engine::Sprite*> covers;  // index floor - 1
    engine::Sprite* savePoint = nullptr;
    engine::Sprite* bossAlert = nullptr;
    int totalFloor = 0;
    int blueFloor = 0;
    float blueTimer = 0;
    float charTimers[40] = {};
    float spCharTimers[2] = {};
    float autoHeroTimer = 0;
    float holdHeroCooldown = 0;
    bool bossAlertPlaced = false;
    bool touchHeld = false;
    bool clearBlueChances = true;
    int maxCharsOnField = kDefaultMaxCharsOnField;

protected:
    ~Battlefield() override;
    void onEnter() override;
    void onExit() override;

private:
    // --- the phases of a frame -----------------------------------------------------------------
    void spawnAndAdvance(float dt);
    void holdSummon(float dt);
    void spawnCharacters(float dt);
    void spawnAutoHero(float dt);
    void advanceTopFloor();
    void removeFinishedUnits();
    void updateEnemies(float dt);
    void updateBlueTreasure(float dt);
    void updateBoss();
    void keepBossInView();

    // Pays a fallen monster's coins and plays the coin sound when its floor is near the view.
    void payKill(Enemy* monster, bool nearView);
    // The floors unlock past a beaten boss (or the tower is cleared).
    void advancePastBoss(Enemy* boss);
    // Scrolls to page `page` over 3 seconds unless something holds the view.
    void scrollToUnlockedFloor(int page);
    void addUnit(Army* unit, int z, std::vector<engine::RefPtr<Army>>& list);
    void noteHeroCount();
    void clearAllBlueChances();

    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // kept by the dispatcher
};
