// Units: walking pace below the birth floor and with skill 0, the step cap, the top of the
// tower, critical blows from trainings 6 and 7, damage taken with training 2, death.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BattleFixture.h"
#include "battle/BattleTables.h"
#include "engine/scene/Sprite.h"

namespace {

using ArmyTest = BattleTest;

// birthFloor counts floors from 1 while a unit's floor counts from 0, so with a birth floor of 11
// index 9 is still below it and index 10 is on it. The bonus of skill 0 adds to the pace instead
// of multiplying it: doubled pace plus 0.1 gives 2.1, not 2.2.
TEST_F(ArmyTest, UnitsBelowTheBirthFloorRunAtDoublePace) {
    struct Case {
        int birthFloor;
        float skillZero;
        int floor;
        float factor;
    };
    const Case cases[] = {{1, 0, 0, 1.0f}, {11, 0, 0, 2.0f}, {11, 0, 9, 2.0f}, {11, 0, 10, 1.0f},
                          {11, 10, 0, 2.1f}, {1, 10, 0, 1.1f}};
    game->curTopFloor = 11;
    startBattle();
    for (const auto& c : cases) {
        // These fields are set after startBattle(), which runs updateGameValue(); that call works
        // out the birth floor from training 0 and could overwrite a value set earlier.
        game->birthFloor = c.birthFloor;
        game->skillActive[0] = c.skillZero;
        game->skillLevel[0] = 1;
        Hero* hero = Hero::create(c.floor);
        hero->walk();
        const float x = hero->getPositionX();
        hero->update(0.1f);
        // The same figure is expected of stepX and of the distance covered, which holds as long as
        // the step stays under the cap of 100 points tested next.
        const float expected = hero->speed * 260 * 0.1f * c.factor;
        EXPECT_FLOAT_EQ(hero->stepX, expected) << c.birthFloor << " " << c.floor;
        EXPECT_FLOAT_EQ(hero->getPositionX() - x, expected);
    }
}

// The cap applies to the movement and not to stepX: at speed 50 a frame of 0.1 s gives a stepX of
// 50 * 260 * 0.1 = 1300, yet the position changes by 100.
TEST_F(ArmyTest, OneFrameNeverMovesAUnitMoreThanAHundredPoints) {
    startBattle();
    Hero* hero = Hero::create(0);
    hero->walk();
    hero->speed = 50;
    const float x = hero->getPositionX();
    hero->update(0.1f);
    EXPECT_FLOAT_EQ(hero->stepX, 50 * 260 * 0.1f);
    EXPECT_FLOAT_EQ(hero->getPositionX() - x, 100);
}

TEST_F(ArmyTest, CrossingTheLastFloorEndsTheUnit) {
    startBattle();
    Hero* hero = Hero::create(29);
    hero->walk();
    // Floor index 29 spans the widths from 29 to 30, so the hero stands one point short of the
    // tower's right edge and the next step crosses it.
    hero->setPositionX(Game::SCREEN_SIZE.width * 30 - 1);
    hero->update(0.1f);
    // Scale 0 is the mark of a unit that is finished with the field. floorNum stays at 29, so it
    // never becomes an index past the last floor.
    EXPECT_EQ(hero->getScale(), 0);
    EXPECT_FALSE(hero->isVisible());
    EXPECT_EQ(hero->floorNum, 29);

    // Crossing any floor's edge once the tower is cleared ends the unit too.
    Hero* other = Hero::create(3);
    other->walk();
    other->setPositionX(Game::SCREEN_SIZE.width * 4 - 1);
    game->gameClear = true;
    other->update(0.1f);
    EXPECT_EQ(other->getScale(), 0);
}

TEST_F(ArmyTest, CriticalBlowsFollowTrainingsSixAndSeven) {
    struct Case {
        int t6, t7;
        int minPercent, maxPercent;  // share of critical blows
        float critFactor;
    };
    // Training 6 sets how often a blow is critical and training 7 how much it deals. With training
    // 6 at 0 no blow is critical; at 1 without training 7 the factor is 1, so its percent bounds
    // go unused. Level 11 gives 5 + 3 * 10 = 35 percent, inside the bounds of 28 and 42.
    const Case cases[] = {{0, 5, 0, 0, 1.0f}, {1, 0, 0, 100, 1.0f}, {1, 1, 2, 9, 1.5f}, {11, 3, 28, 42, 1.6f}};
    startBattle();
    for (const auto& c : cases) {
        game->trainLevel[6] = c.t6;
        game->trainLevel[7] = c.t7;
        Hero* hero = Hero::create(0);
        hero->attkPower = TrillionNumber(1000000);
        const TrillionNumber normal = hero->attkPower;
        const TrillionNumber critical = hero->attkPower * c.critFactor;
        int crits = 0;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            const TrillionNumber d = hero->getFinalDamage();
            ASSERT_TRUE(d == normal || d == critical) << d.toNumString();
            // When the factor is 1 both amounts are equal and a critical blow can't be told from a
            // normal one, so it isn't counted.
            if (d == critical && !(critical == normal)) ++crits;
        }
        if (c.critFactor > 1) {
            // The comparison stays in whole numbers: 2 percent of 4000 draws means at least 80
            // critical blows, and 9 percent at most 360.
            EXPECT_GE(crits * 100, c.minPercent * draws) << c.t6;
            EXPECT_LE(crits * 100, c.maxPercent * draws) << c.t6;
        } else {
            EXPECT_EQ(crits, 0) << "without training 7 a critical blow deals the normal damage";
        }
    }
}

TEST_F(ArmyTest, TheCriticalChanceIsTheWholePercentOfTrainingSix) {
    // Training 6 at level L gives 5 + 3 (L - 1) percent: the roll just under it is critical,
    // the roll at it is not, at every level (in single precision some levels come out a hair
    // below the whole percent).
    startBattle();
    game->trainLevel[7] = 1;
    Hero* hero = Hero::create(0);
    hero->attkPower = TrillionNumber(1000);
    for (int t6 : {1, 2, 6, 7, 17, 19}) {
        game->trainLevel[6] = t6;
        const int percent = 5 + 3 * (t6 - 1);
        // seedForDraw() leaves the generator advanced past the draw it was looking for, so its
        // result has to be seeded again. Index 0 relies on the critical roll being the first draw
        // getFinalDamage() makes.
        engine::Random::seed(seedForDraw(0, 100, percent - 1));
        EXPECT_EQ(hero->getFinalDamage(), TrillionNumber(1000) * 1.5f) << "training 6 at " << t6;
        engine::Random::seed(seedForDraw(0, 100, percent));
        EXPECT_EQ(hero->getFinalDamage(), TrillionNumber(1000)) << "training 6 at " << t6;
    }
}

TEST_F(ArmyTest, SkillsOneAndSevenMultiplyTheBlow) {
    startBattle();
    Hero* hero = Hero::create(0);
    Char* party = Char::create(0, 0);
    // Equal power on both units leaves the skills as the sole difference between their blows.
    hero->attkPower = party->attkPower = TrillionNumber(1000);
    game->skillActive[1] = 5;
    game->skillLevel[1] = 3;
    EXPECT_EQ(hero->getFinalDamage(), TrillionNumber(1000) * 2.1f);
    EXPECT_EQ(party->getFinalDamage(), TrillionNumber(1000)) << "skill 1 is the hero's";
    game->skillActive[7] = 5;
    game->skillLevel[7] = 1;
    EXPECT_EQ(party->getFinalDamage(), TrillionNumber(1000) * 2.0f);
    // The two factors are multiplied with each other first and then applied to the power; applying
    // them one after the other could round differently and fail the exact comparison.
    EXPECT_EQ(hero->getFinalDamage(), TrillionNumber(1000) * (2.1f * 2.0f));
}

TEST_F(ArmyTest, TrainingTwoSoftensBlowsAndZeroHitPointsIsDeath) {
    startBattle();
    Hero* hero = Hero::create(0);
    hero->hp = TrillionNumber(1000);
    game->trainLevel[2] = 1;
    hero->hurt(TrillionNumber(101), false);
    // Training 2 at level 1 divides the blow by 1.01, so 101 costs about 100 hit points and leaves
    // about 900. The expectation multiplies by the reciprocal because the comparison is exact.
    EXPECT_EQ(hero->hp, TrillionNumber(1000) - TrillionNumber(101) * (1.0f / 1.01f));
    hero->hurt(TrillionNumber(5000), true);
    EXPECT_FALSE(hero->isDead()) << "a spared unit takes nothing";
    hero->hurt(TrillionNumber(5000), false);
    EXPECT_TRUE(hero->isDead());
}

TEST_F(ArmyTest, AttacksComeEveryThreeQuartersOfASecondAndTheBlowLandsMidEffect) {
    startBattle();
    Army* hero = field->summonHero(0);
    EXPECT_FLOAT_EQ(hero->getAttkDuration(), 0.35f);
    Char* kind15 = Char::create(15, 0);
    EXPECT_FLOAT_EQ(kind15->getAttkDuration(), 0.07f * 3 * 5);
    Char* kind14 = Char::create(14, 0);
    kind14->walk();
    kind14->attack();
    EXPECT_FLOAT_EQ(kind14->attkTimer, 1.0f);
    // Walking first gives the last check its meaning: a hero that had never walked would pass it
    // whatever attack() did.
    hero->walk();
    hero->attack();
    EXPECT_FLOAT_EQ(hero->attkTimer, 0.75f);
    EXPECT_FALSE(hero->isWalking);
}

// During the dash the body moves ahead of its unit, whose own position stays at x. After a kill
// the unit itself is moved 300 points on; otherwise the body walks back until its offset is 0
// again.
TEST_F(ArmyTest, ADashThatKillsLandsWhereItsBodyEndedAndOneThatDoesNotWalksBack) {
    startBattle();
    for (bool kills : {true, false}) {
        Char* dasher = Char::create(16, 0);
        field->getParent()->addChild(dasher);
        dasher->walk();
        const float x = dasher->getPositionX();
        dasher->attack();
        dasher->killedTarget = kills;
        runSeconds(0.6f);
        // The flag is set a second time partway through, so that whatever the attack did to it in
        // the first 0.6 s doesn't decide which ending is tested.
        dasher->killedTarget = kills;
        runSeconds(1.5f);
        if (kills) {
            EXPECT_FLOAT_EQ(dasher->getPositionX(), x + 300);
            EXPECT_TRUE(dasher->isWalking);
        } else {
            EXPECT_FLOAT_EQ(dasher->getPositionX(), x);
            EXPECT_TRUE(dasher->isWalkingBack || dasher->isWalking);
            // The walk back is stepped by hand, for at most 600 frames or 10 seconds, so a unit
            // that never gets back fails the next check instead of hanging the test.
            for (int i = 0; i < 600 && dasher->isWalkingBack; ++i) dasher->update(1.0f / 60);
            EXPECT_TRUE(dasher->isWalking);
            EXPECT_FLOAT_EQ(dasher->body->getPositionX(), 0);
        }
    }
}

TEST_F(ArmyTest, ADeadUnitHopsBackAndShrinksAtTheEndOfItsAttack) {
    startBattle();
    Army* hero = field->summonHero(0);
    runSeconds(0.7f);  // the birth
    hero->attack();
    // Twice the hit points kill with plenty to spare while the attack is still running. The unit
    // is dead at once but leaves field->heroes later, within the 1.5 s that follow.
    hero->hurt(hero->hp + hero->hp, false);
    ASSERT_TRUE(hero->isDead());
    runSeconds(1.5f);
    EXPECT_TRUE(field->heroes.empty());
}

}  // namespace
