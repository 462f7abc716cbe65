// The player's units: the hero (summoned by taps), the 40 party characters and the two special
// characters (spawned on timers). A unit is born on a floor, walks right, stops at the floor's
// monster, attacks it in a fixed rhythm, takes its counter-blows and walks on to the next floor
// when the monster falls. It ends at scale 0 (dead, off the top of the tower, or crossing a
// floor's edge once the tower is cleared); the battlefield then removes it.
//
// Sections: Army (creation · walking · the attack cycle · damage · per-frame update · fields) ·
// Hero · Char · SpChar.
#pragma once

#include <string>

#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class Army : public engine::Node {
public:
    // Stats and looks, in the order setValue calls them.
    virtual void setImg() = 0;
    virtual void setAnimation() = 0;
    virtual void setSpeed() = 0;
    virtual void setAttkPower() = 0;
    virtual void setHP() = 0;
    virtual void setAttkRange() {}

    // Copies the stats from the game and builds the body, the effect and the animations.
    void setValue(Game* g);

    // --- walking -------------------------------------------------------------------------------
    // Places the unit on floor index f (0-based): born there the first time, walking on after.
    // An index past the tower's last floor shrinks the unit to scale 0.
    void moveToFloor(int f);
    void moveToNextFloor() { moveToFloor(floorNum + 1); }
    void walk();
    void walkBack();
    void playWalk();
    void playBirth();

    // --- the attack cycle ----------------------------------------------------------------------
    void attack();
    void playAttk();
    void attkCompleted();
    void playAttkSound();
    // Keeps the effect on the monster's edge when the unit has overrun it; `gap` is
    // (monster's left edge) - (unit's x + reach).
    void setRange(float gap);
    // The time from the start of the effect to the blow, doubled: the blow lands
    // attkDelay + half of this after the attack starts.
    virtual float getAttkDuration() const;

    // --- damage --------------------------------------------------------------------------------
    TrillionNumber getFinalDamage() const;
    // `spared`: the blow killed the monster, or hit a boss that waits for its tap.
    void hurt(const TrillionNumber& damage, bool spared);
    bool isDead() const { return dead; }

    // One frame of walking (the battlefield calls it after its own work for the unit).
    void update(float dt) override;

    // --- fields (read by the battlefield) ------------------------------------------------------
    bool isHero = false;
    bool isSpChar = false;
    int kind = 0;
    float stepX = 0;
    bool needBirth = true;
    bool isWalking = false;
    bool isAttacking = false;
    bool isWalkingBack = false;
    bool playSound = false;
    engine::Sprite* body = nullptr;    // child
    engine::Sprite* effect = nullptr;  // child
    engine::Animation* walkAnim = nullptr;    // retained
    engine::Animation* attkAnim = nullptr;    // retained
    engine::Animation* effectAnim = nullptr;  // retained
    int attkFrames = 0;
    int effectFrames = 0;
    float attkDelay = 0;
    float attkFrameTime = 0;
    float effectFrameTime = 0;
    TrillionNumber hp;
    TrillionNumber attkPower;
    float speed = 0;
    float attkRange = 20;
    float attkTimer = 0;
    int floorNum = -1;
    int posOffsetY = 0;
    int effectOffsetY = 0;
    bool killedTarget = false;
    bool dead = false;
    Game* game = nullptr;

protected:
    ~Army() override;
    // The random vertical offset of the unit's kind (0 for the hero).
    virtual int getPosOffsetY() = 0;
    // Where the effect sits before setRange moves it.
    virtual engine::Vec2 effectHome() const;
    virtual std::string attackSound() const = 0;
    virtual std::string deadImage() const = 0;
    // What every kind of unit does when it is made: takes the game's stats for kind `k` and is
    // placed on floor index `floor` (a unit made with -1 stays unplaced until someone places it).
    void setUpUnit(int k, int floor, bool hero, bool spChar);
    // The body (half see-through until its birth) and the effect (hidden until an attack) from
    // their first frames.
    void addBodyAndEffect(const std::string& bodyFrame, const std::string& effectFrame);
    // Builds the three animations from frame names.
    void buildAnimations(const std::string& walkFormat, int walkFrames, float walkDelay,
                         const std::string& attkFormat, const std::string& effectFormat);
    void releaseAnimations();
    // The body's motion during the attack of a dashing or jumping kind; none for the rest.
    virtual void playBodyMotion() {}
    // The distance the body travels in a dash that kills (0: not a dash kind).
    virtual float dashDistance() const { return 0; }
};

class Hero : public Army {
public:
    // `floor` is the 0-based floor index.
    static Hero* create(int floor);
    bool setup(int floor);

    void setImg() override;
    void setAnimation() override;
    void setSpeed() override;
    void setAttkPower() override;
    void setHP() override;
    void setAttkRange() override;
    float getAttkDuration() const override { return 0.35f; }

protected:
    int getPosOffsetY() override { return 0; }
    engine::Vec2 effectHome() const override;
    std::string attackSound() const override;
    std::string deadImage() const override { return "00_dead.png"; }
};

class Char : public Army {
public:
    // `kind` 0..39; `floor` the 0-based floor index, or -1 to create the unit without placing it.
    static Char* create(int kind, int floor);
    bool setup(int kind, int floor);

    void setImg() override;
    void setAnimation() override;
    void setSpeed() override;
    void setAttkPower() override;
    void setHP() override;
    void setAttkRange() override;
    float getAttkDuration() const override;

protected:
    int getPosOffsetY() override;
    std::string attackSound() const override;
    std::string deadImage() const override;
    void playBodyMotion() override;
    float dashDistance() const override;
};

class SpChar : public Army {
public:
    // `kind` 0..1; `floor` the 0-based floor index, or -1 to create the unit without placing it.
    static SpChar* create(int kind, int floor);
    bool setup(int kind, int floor);

    void setImg() override;
    void setAnimation() override;
    void setSpeed() override;
    void setAttkPower() override;
    void setHP() override;
    void setAttkRange() override;

protected:
    int getPosOffsetY() override;
    std::string attackSound() const override;
    std::string deadImage() const override;
};
