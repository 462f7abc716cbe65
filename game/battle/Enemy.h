// The monster of one floor. Ordinary monsters block the units, hit back, regenerate while hurt
// and come back to life 3 seconds after dying, so each floor keeps paying. Every tenth floor
// (from tower 8 on, only the last floor) holds a boss, which does not revive; a boss met for
// the first time stops at 1 hit point and waits for the player's tap. A monster may carry coins
// (15 times the reward), a red chest, and the chance of a blue chest.
//
// Sections: creation · per-frame update · blows · looks · stats · fields.
#pragma once

#include <vector>

#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class Treasure;
namespace engine {
class Animation;
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

class Enemy : public engine::Node {
public:
    static constexpr int kMaxCoins = 50;

    // Floor (1-based, within the tower), tower index, image kind.
    static Enemy* create(int floor, int tower, int kind);
    bool setup(int floor, int tower, int kind);

    void update(float dt) override;

    // --- blows ---------------------------------------------------------------------------------
    void hurt(const TrillionNumber& damage);
    TrillionNumber getFinalDamage() const;
    TrillionNumber getFinalCoinDrop() const;
    TrillionNumber getHp() const { return hp; }
    bool isReadyToDie() const { return readyToDie; }
    int getFloorNum() const { return floorNum; }

    // --- looks and life ------------------------------------------------------------------------
    void setImg();
    void setBossImg();
    void setCoinImg();
    void setHP();
    void setAttkPower();
    void setCoinDrop();
    void revive();
    void playDieAnimation();
    void playReviveAnimation();
    void reviveCompleted() { dead = false; }

    // The effective level of the hit points (`forAttack`: of the attack).
    int effectiveLevel(bool forAttack) const;

    // --- fields --------------------------------------------------------------------------------
    bool dead = false;
    bool bossKilled = false;
    bool hasTreasure = false;
    bool blueChance = false;
    bool isLastBoss = false;
    bool isBoss = false;
    bool isTutorialBoss = false;
    bool isChest = false;
    bool wasHit = false;
    bool readyToDie = false;
    int tower = 0;
    int floorNum = 0;
    int globalFloor = 0;
    int kind = 0;
    int coinCount = 0;
    float hitTimer = 0, deadTimer = 0, regenTimer = 0;
    TrillionNumber maxHp, hp;
    TrillionNumber attkPower;
    TrillionNumber coinDrop;
    engine::Sprite* body = nullptr;
    engine::Sprite* gauge = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Label* attkLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Sprite* reviveEffect = nullptr;
    engine::Animation* reviveAnim = nullptr;  // retained
    engine::Animation* coinAnim = nullptr;    // retained
    std::vector<engine::Sprite*> coins;
    engine::FiniteTimeAction* hitFlash = nullptr;  // retained
    engine::FiniteTimeAction* darken = nullptr;    // retained
    Treasure* treasure = nullptr;
    Game* game = nullptr;

protected:
    ~Enemy() override;

private:
    // Shows the bar at `percent` of its length.
    void setBarPercent(float percent);
    // Builds the gauge, the bar and the name label around the body (once).
    void buildGauge(float labelIndent);
    void killBelowBirthFloor();
};
