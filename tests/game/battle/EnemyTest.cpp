// Monsters: stats from the tables, chest monsters, revival, regeneration, the coin burst, bosses
// and the counters their deaths raise.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "battle/BattleTables.h"
#include "core/SavedKeys.h"
#include "engine/scene/Sprite.h"

namespace {

using EnemyTest = BattleTest;

TEST_F(EnemyTest, TheFirstTenLevelsComeStraightFromTheTables) {
    game->curTopFloor = 10;
    startBattle();
    for (int f = 1; f <= 10; ++f) {
        EXPECT_EQ(monster(f)->maxHp, TrillionNumber(ENEMY_HP[f - 1])) << f;
        EXPECT_EQ(monster(f)->attkPower, TrillionNumber(ENEMY_ATTK[f - 1])) << f;
        EXPECT_EQ(monster(f)->coinDrop, TrillionNumber(ENEMY_COIN_DROP[f - 1])) << f;
    }
    // Floor 10 is a boss, but its values carry no boss factor: those start above level 10.
    EXPECT_TRUE(monster(10)->isBoss);
    EXPECT_EQ(monster(10)->coinCount, 25);
    EXPECT_EQ(monster(30)->coinCount, 50);
    EXPECT_TRUE(monster(30)->isLastBoss);
    // Ordinary monsters of the first tower grow from five levels below their floor: floor 11
    // has the hit points of level 6, floor 16 those of level 11 (1750 grown by 1.247).
    EXPECT_EQ(monster(11)->maxHp, TrillionNumber(ENEMY_HP[5]));
    TrillionNumber hp(1750);
    hp *= 1.247f;
    EXPECT_EQ(monster(16)->maxHp, hp);
    // The coin reward always follows the floor itself.
    TrillionNumber coins(2520);
    coins *= 1.08f;
    EXPECT_EQ(monster(11)->coinDrop, coins);
}

TEST_F(EnemyTest, ACoinCarryingMonsterPaysFifteenTimesAndIsCounted) {
    game->curTopFloor = 6;
    startBattle();
    Enemy* m = monster(6);
    const TrillionNumber plain = m->getFinalCoinDrop();
    m->isChest = true;
    EXPECT_EQ(m->getFinalCoinDrop(), plain * 15);
    m->hurt(m->getHp());
    EXPECT_EQ(game->questKillChestMonsterCount, 1);
    EXPECT_EQ(game->questKillMonsterCount, 1);
    killFloor(5);
    EXPECT_EQ(game->questKillChestMonsterCount, 1);
    EXPECT_EQ(game->questKillMonsterCount, 2);
}

TEST_F(EnemyTest, TrainingsThreeAndResetsRaiseThePay) {
    startBattle();
    Enemy* m = monster(1);
    game->trainLevel[3] = 3;
    game->resetCount = 2;
    EXPECT_EQ(m->getFinalCoinDrop(), TrillionNumber(85) * 1.2f * 1.1f);
}

TEST_F(EnemyTest, TheRedChestChanceKeepsItsHalfTenThousandths) {
    // Training 4 at level L: (1 + 0.5 (L - 1)) in ten thousand. A new look draws its variant,
    // the coin-carrier roll and then the chest roll; every roll below the chance brings a chest.
    game->curTopFloor = 6;
    startBattle();
    Enemy* m = monster(6);
    struct Case { int t4; int lastRollWithChest; };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 2}, Case{5, 2}, Case{9, 4}}) {
        game->trainLevel[4] = c.t4;
        engine::Random::seed(seedForDraw(2, 10000, c.lastRollWithChest));
        m->setImg();
        EXPECT_TRUE(m->hasTreasure) << "training 4 at " << c.t4;
        engine::Random::seed(seedForDraw(2, 10000, c.lastRollWithChest + 1));
        m->setImg();
        EXPECT_FALSE(m->hasTreasure) << "training 4 at " << c.t4;
    }
}

TEST_F(EnemyTest, AnOrdinaryMonsterComesBackThreeSecondsAfterItFalls) {
    startBattle();
    Enemy* m = monster(1);
    m->hurt(m->getHp());
    ASSERT_TRUE(m->dead);
    EXPECT_EQ(game->achiEnemyCount, 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(ACHI_ENEMY_COUNT_KEY, 0, true), 1);
    runSeconds(2.95f);
    EXPECT_TRUE(m->dead);
    EXPECT_TRUE(m->getHp().isZero());
    runSeconds(0.1f);
    EXPECT_EQ(m->getHp(), m->maxHp) << "revived";
    EXPECT_TRUE(m->dead) << "passable until its revival has played";
    runSeconds(1.2f);
    EXPECT_FALSE(m->dead);
}

TEST_F(EnemyTest, HurtMonstersRegainATenthEveryThreeSeconds) {
    startBattle();
    Enemy* m = monster(1);  // 4 hit points
    m->hurt(TrillionNumber(3));
    runSeconds(2.9f);
    EXPECT_EQ(m->getHp(), TrillionNumber(1));
    runSeconds(0.2f);
    EXPECT_EQ(m->getHp(), TrillionNumber(2)) << "at least one point";
    game->itemLevel[6] = 10;  // item 6 doubles the wait
    runSeconds(5.9f);
    EXPECT_EQ(m->getHp(), TrillionNumber(2));
    runSeconds(0.2f);
    EXPECT_EQ(m->getHp(), TrillionNumber(3));
}

TEST_F(EnemyTest, TheCoinBurstStartsFiveCoinsInStepsThenAtRandom) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    for (bool& f : game->firstClearStage) f = false;
    startBattle();
    Enemy* boss = monster(10);
    ASSERT_EQ(boss->coinCount, 25);
    boss->hurt(boss->getHp());
    ASSERT_TRUE(boss->bossKilled);
    // Each coin fades in over 0.1 s after its wait; sample just after each step.
    struct Step {
        float at;
        int minShown, maxShown;
    };
    const Step steps[] = {{0.05f, 1, 1}, {0.15f, 2, 25}, {0.45f, 25, 25}};
    float now = 0;
    for (const auto& s : steps) {
        runSeconds(s.at - now);
        now = s.at;
        int shown = 0;
        for (auto* coin : boss->coins)
            if (coin->getOpacity() > 0) ++shown;
        EXPECT_GE(shown, s.minShown) << s.at;
        EXPECT_LE(shown, s.maxShown) << s.at;
    }
}

TEST_F(EnemyTest, BossesBeatenBeforeComeBackAsOrdinaryMonsters) {
    game->allRdTopFloor = 25;
    game->curTopFloor = 1;
    startBattle();
    EXPECT_FALSE(monster(10)->isBoss);
    EXPECT_FALSE(monster(20)->isBoss);
    EXPECT_TRUE(monster(30)->isLastBoss);
}

TEST_F(EnemyTest, TheTutorialBossesWaitOnFloorsFiveAndNine) {
    game->tutorFinished = false;
    game->tutorIndex = 8;
    startBattle();
    EXPECT_TRUE(monster(5)->isTutorialBoss);
    EXPECT_TRUE(monster(9)->isTutorialBoss);
    for (bool& f : game->firstClearStage) f = false;
    monster(5)->hurt(monster(5)->getHp());
    EXPECT_TRUE(monster(5)->isReadyToDie()) << "a tutorial boss always waits for its tap";
}

}  // namespace
