// TrainingMenu: the fourteen trainings in the second footer panel, a row each: icon, name,
// description, level, what the training does now and at the next level ("current → next"),
// the price and the buy button. Training 0 moves the birth floor of new party members ten
// floors up a level; its row adds the release button (one level back, nothing refunded) and
// the floor the next level needs.
//
// Availability: training 7 needs training 6; training 0's next level needs a top floor above
// 10 × level + 14; training 6 ends at level 25. A button is lit only while the coins exceed the
// price and the training is available, though an equal amount buys.
//
// The main scene calls update() every frame while the panel is out. Each row publishes its
// price, lit state, level and availability (MenuFacts.h).
#pragma once

#include <string>

#include "core/GameCounts.h"
#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class MenuHost;
class PriceDisplay;
class SmartButton;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class TrainingMenu : public engine::Node {
public:
    // Training 6 is bought up to this level.
    static constexpr int kTraining6MaxLevel = 25;

    static TrainingMenu* create(engine::ScrollView* list, MenuHost* host);
    bool setup(engine::ScrollView* list, MenuHost* host);
    void onEnter() override;
    void onExit() override;

    using engine::Node::update;
    // Every row (every frame while the panel is out, and when it opens).
    void update();
    void updateTrainInfo(int t);

    // One level, when the training is available and the coins reach its price.
    void upgradeTraining(int t);
    void upgradeBtnCallback(engine::Ref*, int t) { upgradeTraining(t); }
    void upgradeLongPressCallback(engine::Ref*, int t) { upgradeTraining(t); }
    // Training 0 one level back, nothing refunded.
    void releaseBtnCallback(engine::Ref* sender);

    // What the current and next labels read for training t at level L.
    static std::string effectText(int t, int level);
    static std::string nextEffectText(int t, int level);

    bool isAvailable(int t) const { return available[t]; }
    float rowY(int t) const;
    SmartButton* getBuyButton(int t) const { return rows[t].button; }
    SmartButton* getReleaseButton() const { return releaseButton; }
    engine::Label* getRequirementLabel() const { return requirement; }
    PriceDisplay* getPrice(int t) const { return rows[t].price; }

private:
    struct Row {
        engine::Node* node = nullptr;
        engine::Label* level = nullptr;
        engine::Label* levelTitle = nullptr;
        engine::Label* current = nullptr;
        engine::Label* arrow = nullptr;
        engine::Label* next = nullptr;
        SmartButton* button = nullptr;
        PriceDisplay* price = nullptr;
        int shownLevel = -1;
        bool lit = false;
        bool shownAvailable = false;
        bool published = false;
    };

    void createInfoNode(int t);
    void checkUnlockedTrain();
    void updateEffLabel(int t);
    void updateUpgradeBtn(int t);
    void updateReleaseBtn();
    // 10 × training 0's level + 14: the floor training 0's next level needs passed.
    int requiredFloor() const;
    void publish(int t) const;

    Game* game = nullptr;
    MenuHost* host = nullptr;
    engine::ScrollView* list = nullptr;
    Row rows[TRAIN_COUNT];
    bool available[TRAIN_COUNT] = {};
    SmartButton* releaseButton = nullptr;
    engine::Label* requirement = nullptr;
    int shownRequiredFloor = -1;
};
