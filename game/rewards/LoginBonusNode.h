// LoginBonusNode: the daily log-in bonus pop-up. Once per new date the main scene offers it;
// the player takes the day's diamonds (a five-day cycle, RewardTables.h) and closes it. The five
// boxes show the days of the cycle already taken with a stamp.
//
// Named nodes: "loginPanel" (the pop-up), "loginGet", "loginClose". Placed by its centre; hidden
// until offered. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "rewards/RewardTables.h"

class Game;
class SmartButton;
namespace engine {
class Label;
class LabelAtlas;
class Ref;
class Sprite;
}  // namespace engine

class LoginBonusNode : public engine::Node {
public:
    static LoginBonusNode* create();
    bool setup();

    // Shows the pop-up with the day as it stands.
    void show();
    // Boxes, stamps, titles, the reward and whether it can still be taken, for today's day.
    void updateInfo();
    // Takes the day's bonus: once per day, whatever the button shows.
    void getBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref*) {}

    SmartButton* getGetButton() const { return getButton; }
    SmartButton* getCloseButton() const { return closeButton; }
    engine::Sprite* getBox(int i) const { return boxes[i]; }
    engine::Sprite* getStamp(int i) const { return stamps[i]; }
    engine::Sprite* getRewardIcon() const { return rewardIcon; }
    engine::LabelAtlas* getRewardLabel() const { return rewardLabel; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getBonusTitleLabel() const { return bonusTitleLabel; }

private:
    // Box `i` (0-based) open and stamped, or closed.
    void markBox(int i, bool taken);

    Game* game = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* boxes[LOGIN_BONUS_DAYS] = {};
    engine::Sprite* stamps[LOGIN_BONUS_DAYS] = {};
    engine::Label* titleLabel = nullptr;
    engine::Label* bonusTitleLabel = nullptr;
    engine::Sprite* rewardIcon = nullptr;
    engine::LabelAtlas* rewardLabel = nullptr;
    engine::Sprite* unitSprite = nullptr;
    engine::Label* descLabel = nullptr;
    SmartButton* getButton = nullptr;
    SmartButton* closeButton = nullptr;
    std::vector<int> rewardList;
};
