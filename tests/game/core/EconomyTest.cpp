// The economy's formulas: the hero's and the party's values from their levels and modifiers,
// prices, the hero limit, the boss target, achievements and the new-character hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/Growth.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test its own Game. The instance is reset on both sides of a test, so levels, coins
// and other fields that one test sets cannot reach the next.
class EconomyTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine fixture comes up before the Game is made and goes down after the Game is
        // dropped. The pointer is fetched after the reset, so it refers to this test's instance.
        EngineTest::SetUp();
        Game::resetInstance();
        game = Game::getInstance();
    }
    void TearDown() override {
        Game::resetInstance();
        EngineTest::TearDown();
    }
    // The economy tables hold their values as text, and the string_view selects the constructor
    // that reads digits.
    static TrillionNumber num(const char* text) { return TrillionNumber(std::string_view(text)); }
    Game* game = nullptr;
};

TEST_F(EconomyTest, HeroHitPointsFollowTheTableThenGrowPerLevel) {
    EXPECT_EQ(game->calHeroHP(1), TrillionNumber(6));
    EXPECT_EQ(game->calHeroHP(10), TrillionNumber(74));
    EXPECT_EQ(game->calHeroHP(11), TrillionNumber(76));  // 74 * 1.032, truncated
    // Base and bonus are left behind by the last calHeroHP call, here level 11: 6 is the level 1
    // value and 70 the rest of 76.
    EXPECT_EQ(game->heroHPBase, TrillionNumber(6));
    EXPECT_EQ(game->heroHPBonus, TrillionNumber(70));

    // Level 20 is a tenth level: its rate is 0.032 * 1.5.
    TrillionNumber expected(74);
    // The product is built level by level because fractions are dropped on the way: 74 becomes 76,
    // not 76.368, before level 12 multiplies it. A single power of 1.032 could end on another
    // number.
    for (int l = 11; l <= 19; ++l) expected *= 1.032f;
    expected *= 1.0f + 0.032f * 1.5f;
    EXPECT_EQ(game->calHeroHP(20), expected);
}

TEST_F(EconomyTest, ModifiersMultiplyTheGrownValue) {
    game->itemLevel[1] = 2;
    game->resetCount = 1;
    // The two factors must stay separate steps. 74 * 1.6 is cut to 118, and 118 * 1.1 to 129,
    // while a single factor of 1.76 would give 130.
    TrillionNumber expected(74);
    expected *= 1.6f;
    expected *= 1.1f;
    EXPECT_EQ(game->calHeroHP(10), expected);
}

TEST_F(EconomyTest, UnrecruitedCharactersHaveTheirTableValues) {
    for (int i : {0, 17, 39}) {
        EXPECT_EQ(game->calCharHP(i, 0, false), num(CHAR_HP_BASE[i])) << i;
        EXPECT_EQ(game->calCharAttk(i, 0, false), num(CHAR_ATTK_BASE[i])) << i;
        EXPECT_EQ(game->calCharPrice(i, 0, false), num(CHAR_PRICE_BASE[i])) << i;
    }
    // The last argument selects the second price table; the loop above covers the ordinary one.
    EXPECT_EQ(game->calCharPrice(1, 0, true), num(SP_CHAR_PRICE_BASE[1]));
    // Set only after the loop, since this training raises hit points by a fifth even for a
    // character at level 0 and would spoil the plain table checks.
    game->trainLevel[10] = 1;
    TrillionNumber hp = num(CHAR_HP_BASE[3]);
    hp *= 1.2f;
    EXPECT_EQ(game->calCharHP(3, 0, false), hp);
}

TEST_F(EconomyTest, CharacterPricesUseTheFirstLevelMultipliersThenAnIndexedRate) {
    // From index 16 on the rate stops falling at 0.03.
    for (int i : {16, 30}) {
        TrillionNumber expected = num(CHAR_PRICE_BASE[i]);
        // Levels 1 to 10 each take their own table multiplier, found at l - 1. Level 11 is the
        // first to use the rate that depends on the character's index: 1.042 for index 0, 1.03
        // from index 16 on.
        for (int l = 1; l <= 10; ++l) expected *= CHAR_PRICE_MULTIPLIER[l - 1];
        expected *= 1.03f;
        EXPECT_EQ(game->calCharPrice(i, 11, false), expected) << i;
    }
    TrillionNumber first = num(CHAR_PRICE_BASE[0]);
    for (int l = 1; l <= 10; ++l) first *= CHAR_PRICE_MULTIPLIER[l - 1];
    first *= 1.042f;
    EXPECT_EQ(game->calCharPrice(0, 11, false), first);
}

// The kept walk must give what a fresh walk gives, whatever order the levels come in.
TEST_F(EconomyTest, CachedGrowthEqualsAFreshWalkInAnyOrder) {
    const GrowthRule rule{0.05f, 0, 0, 7, 5.0f, 2.5f, false, CHAR_HP_MULTIPLIER};
    const TrillionNumber start = num(CHAR_HP_BASE[5]);
    // One series serves all 60 steps, so whatever it keeps from the previous level is carried into
    // the next request. growFrom starts at level 0 each time and is the reference.
    GrowthSeries series(rule, start, 0);
    // The fixed seed repeats the same run of levels on a given standard library, so a failing step
    // can be reproduced.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> jump(0, 20000), step(1, 3);
    int l = 0;
    for (int i = 0; i < 60; ++i) {
        switch (i % 4) {
            case 0: l = jump(rng); break;                  // a jump anywhere, up or down
            case 1: l += step(rng); break;                 // level-ups
            // Steps 2, 10, 18 and so on return to 0, while steps 6, 14, 22 climb a little. The
            // fall that follows a return to 0 is clamped, so no level is negative.
            case 2: l = i % 8 == 2 ? 0 : l + step(rng); break;  // back to 0 now and then
            default: l = std::max(0, l - step(rng)); break;     // a small fall
        }
        ASSERT_EQ(series.at(l), growFrom(rule, start, 0, l)) << "step " << i << " level " << l;
    }
    // Past level 1000 the rate is K / L.
    EXPECT_FLOAT_EQ(rule.factor(1234), 1.0f + static_cast<float>(7.0 / 1234));
    // 1300 is a hundredth level, so its rate is multiplied by the rule's 5: 7 / 1300 is about
    // 0.0054, which becomes about 0.027. Level 1234 gets the bare rate.
    EXPECT_FLOAT_EQ(rule.factor(1300), 1.0f + static_cast<float>(7.0 / 1300) * 5.0f);
}

TEST_F(EconomyTest, SpeedsRiseEveryTwelveLevelsFromLevelTwentyTwoUpToTwoHundredFifty) {
    struct Case { int level; float hero; };
    // Levels 21 and 22 stand on either side of the first rise. Level 250 is 19 steps of twelve
    // after 22, which makes twenty rises of 0.01, and level 900 shows that nothing is added later.
    const Case cases[] = {{1, 1.0f}, {21, 1.0f}, {22, 1.01f}, {250, 1.2f}, {900, 1.2f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(game->calHeroSpeed(c.level), c.hero) << c.level;
        // A character gets the same addition as the hero, on top of its own base speed.
        EXPECT_FLOAT_EQ(game->calCharSpeed(2, c.level, false), CHAR_SPEED_BASE[2] + (c.hero - 1.0f))
            << c.level;
    }
    game->trainLevel[9] = 3;  // +0.2
    EXPECT_FLOAT_EQ(game->calHeroSpeed(1), 1.2f);
    EXPECT_FLOAT_EQ(game->heroSpeedBonus, 0.2f);
    EXPECT_FLOAT_EQ(game->calCharAppearRate(0, 1, false), 6.5f);
    // Appearance time shrinks by the share that speed gains: at level 250 it is 6.5 * 0.8 = 5.2.
    // The training set above does not change it, as level 1 still gives 6.5.
    EXPECT_FLOAT_EQ(game->calCharAppearRate(0, 250, false), static_cast<float>(6.5 * 0.8));
}

TEST_F(EconomyTest, TrainingSkillPricesAndHeroLimit) {
    game->updateTrainPrice(4);
    EXPECT_EQ(game->trainPrice[4], num(TRAIN_BASE_PRICE[4]));
    game->trainLevel[1] = 2;
    game->updateTrainPrice(1);
    // Each level already bought multiplies the price by 4.5. Integers give 300, 1350, 6075, with
    // every division exact.
    EXPECT_EQ(game->trainPrice[1], TrillionNumber(300 * 45 / 10 * 45 / 10));  // 6075
    game->skillLevel[0] = 1;
    game->updateSkillPrice(0);
    EXPECT_EQ(game->skillPrice[0], TrillionNumber(110000));

    game->trainLevel[1] = 3;
    game->updateMaxHero();
    EXPECT_EQ(game->maxHero, 11);
    game->skillLevel[4] = 2;
    game->skillActive[4] = 10;
    game->updateMaxHero();
    // The skill adds 35 to the 11 that training gives. The limit is a stored value, so
    // updateMaxHero has to run again after the levels change.
    EXPECT_EQ(game->maxHero, 46);
}

TEST_F(EconomyTest, TopBossIsTheNextTenthFloorOrTheTowerTop) {
    struct Case { bool tutorFinished; int tutorIndex, tower, floor, boss; };
    // An unfinished tutorial sets the target by its step: 5, 9, then 10. Afterwards the floor is
    // rounded up to a multiple of ten, so 10 stays 10 and 11 becomes 20. Tower 9 is the exception:
    // floor 3 already aims at 50.
    const Case cases[] = {
        {false, 3, 0, 1, 5},    {false, 12, 0, 1, 9},  {false, 25, 0, 1, 10},
        {true, 0, 0, 10, 10},   {true, 0, 0, 11, 20},  {true, 0, 0, 30, 30},
        {true, 0, 1, 31, 40},   {true, 0, 9, 3, 50},   {true, 0, 8, 49, 50},
    };
    for (const auto& c : cases) {
        game->tutorFinished = c.tutorFinished;
        game->tutorIndex = c.tutorIndex;
        game->curTower = c.tower;
        game->curTopFloor = c.floor;
        EXPECT_EQ(game->getCurTopBoss(), c.boss) << c.tower << "/" << c.floor;
    }
}

TEST_F(EconomyTest, AchievementsUnlockOnceWhenTheirConditionHolds) {
    game->heroLevel = 100;
    game->curTower = 2;
    game->checkHaveNewAchi();
    EXPECT_TRUE(game->achiUnlocked[9]);
    EXPECT_FALSE(game->achiUnlocked[10]);
    EXPECT_TRUE(game->achiUnlocked[25] && game->achiUnlocked[26]);
    EXPECT_FALSE(game->achiUnlocked[27]);
    EXPECT_TRUE(game->newAchiNotice && game->newAchiBadge);

    // The flags are lowered by hand so that the second check can show that achievements already
    // unlocked do not raise them again.
    game->newAchiNotice = game->newAchiBadge = false;
    game->checkHaveNewAchi();  // nothing new
    EXPECT_FALSE(game->newAchiNotice || game->newAchiBadge);
}

TEST_F(EconomyTest, NewCharacterHintNeedsAnUnlockedAffordableRecruit) {
    game->updateArmyValue();
    game->coin = TrillionNumber(100);
    EXPECT_FALSE(game->checkHaveNewChar());
    game->charUnlocked[0] = true;
    EXPECT_TRUE(game->checkHaveNewChar());
    // Coins stay at 100 throughout. Unlocking turns the hint on, and a level above 0 means the
    // character is already recruited, which turns it off.
    game->charLevel[0] = 1;
    EXPECT_FALSE(game->checkHaveNewChar());
}

TEST_F(EconomyTest, PartyAttackFeedsTheHeroThroughTrainingTwelve) {
    game->charLevel[0] = 5;
    // Taken before the training level is set; afterwards it would already contain the party's
    // share. Character 0 is the only one given a level, so its attack stands for the whole party.
    const TrillionNumber without = game->calHeroAttk(10);
    game->trainLevel[12] = 1;
    TrillionNumber expected = without + game->calCharAttk(0, 5, false) * 0.005f;
    EXPECT_EQ(game->calHeroAttk(10), expected);
}

// The hero's attack multiplies its rate by 3.6 and 1.8 in double precision; as floats they would
// drift the long walk from its 10th digit on at level 2200.
TEST_F(EconomyTest, HeroAttackWalksItsRuleWithDoubleMultipliers) {
    auto walk = [](int level) {
        TrillionNumber v(HERO_ATTK[9]);
        for (int l = 11; l <= level; ++l) {
            float r = 0.03f;
            if (l >= 1000) r = static_cast<float>(8.0 / l);
            // The hundredth level is tested first because it is a tenth level too, and only one
            // multiplier may apply. Level 1000 gives 0.008 * 3.6 = 0.0288.
            if (l % 100 == 0) r = static_cast<float>(static_cast<double>(r) * 3.6);
            else if (l % 10 == 0) r = static_cast<float>(static_cast<double>(r) * 1.8);
            v *= 1.0f + r;
        }
        return v;
    };
    // Pins the walk itself to known digits, so the comparison below does not rest on two
    // calculations that could be wrong in the same way.
    EXPECT_EQ(walk(2200).toNumString(), "2536861382252637518");
    for (int level : {2200, 3000}) EXPECT_EQ(game->calHeroAttk(level), walk(level)) << level;
}

}  // namespace
