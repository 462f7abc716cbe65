// HeaderUI: the bar at the top of the main screen. A gauge over the tower's floors with a marker
// per boss, pointers at the top floor, at a blue chest and at the birth floor (tapping one
// scrolls the battle view there), the tower's number and name, the coins and the diamonds
// (tapping them opens the shop) and the menu button (the settings).
//
// Built once per main scene: the tower, its name and its floor count are fixed for the bar's
// life (a new tower comes with a new main scene). Everything else follows the game every frame,
// except while the tower is cleared or a story is watched.
#pragma once

#include "engine/scene/Node.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Label;
class LabelAtlas;
class ProgressBar;
class Sprite;
}  // namespace engine

class HeaderUI : public engine::Node {
public:
    static constexpr int kMaxBossMarkers = 5;

    static HeaderUI* create(GameScene* scene);
    bool setup(GameScene* scene);

    void update(float dt) override;
    void updateBattleProcess();
    void updateAssets();
    // Hides the top-floor and chest pointers (a story has begun).
    void hideTagLabel();

    void currTagBtnCallback(engine::Ref* sender);
    void currBoxBtnCallback(engine::Ref* sender);
    void savePointBtnCallback(engine::Ref* sender);
    void badgeBtnCallback(engine::Ref* sender);
    void configBtnCallback(engine::Ref* sender);

    // What the bar shows, for tests.
    int getBossCount() const { return bossCount; }
    float getFloorWidth() const { return floorWidth; }
    float getGaugeLeft() const { return gaugeLeft; }
    engine::Sprite* getBossMarker(int i) const { return i >= 0 && i < bossCount ? bossMarkers[i] : nullptr; }
    engine::Sprite* getTopPointer() const { return topPointer; }
    engine::Sprite* getChestPointer() const { return chestPointer; }
    engine::Sprite* getBirthPointer() const { return birthPointer; }
    engine::Label* getTopFloorLabel() const { return topFloorLabel; }
    engine::Label* getDiamondLabel() const { return diamondLabel; }
    engine::LabelAtlas* getDigitLabel(int i) const { return digitLabels[i]; }
    engine::Sprite* getUnitSprite(int i) const { return unitSprites[i]; }

private:
    // The x of floor `floor` on the gauge.
    float floorX(int floor) const;
    // An invisible tap area over a pointer, `size` large, named `name`.
    void addTapArea(engine::Sprite* pointer, engine::Size size, const char* name, void (HeaderUI::*callback)(engine::Ref*));
    void setBossMarkerPictures();
    void publishFacts() const;

    Game* game = nullptr;
    GameScene* scene = nullptr;
    std::string unitPrefix;
    int bossCount = 0;
    int totalFloor = 1;
    float floorWidth = 0;
    float gaugeLeft = 0, gaugeY = 0;
    engine::Sprite* background = nullptr;
    engine::Label* topFloorLabel = nullptr;
    engine::Label* floorTotalLabel = nullptr;
    engine::Label* stageLabel = nullptr;
    engine::Label* towerLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    engine::ProgressBar* gaugeBar = nullptr;
    engine::LabelAtlas* digitLabels[2] = {};
    engine::Sprite* unitSprites[2] = {};
    engine::Sprite* coinAnchor = nullptr;
    SmartButton* configButton = nullptr;
    engine::Sprite* bossMarkers[kMaxBossMarkers] = {};
    bool bossMarkerCleared[kMaxBossMarkers] = {};
    engine::Sprite* topPointer = nullptr;
    engine::Sprite* chestPointer = nullptr;
    engine::Sprite* birthPointer = nullptr;
    int shownTopFloor = -1;
    int shownDiamond = -1;
};
