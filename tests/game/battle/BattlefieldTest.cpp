// The battlefield: the tap bands, the hero limit, locked floors, floor unlocks and bosses, tower
// advance, hold summoning, blue chests, the birth floor, support skill 3, the unit cap and the
// exchange of blows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BattleFixture.h"
#include "battle/GameSceneHooks.h"
#include "battle/Treasure.h"
#include "core/EconomyTables.h"
#include "core/SavedKeys.h"
#include "engine/scene/Sprite.h"
#include "support/FaultyVfs.h"
#include "support/TempDir.h"

namespace {

// A key that was never saved reads as -99, a value none of these tests expects, so a missing save
// can't pass for a correct one.
int savedInt(const char* key) { return DataManager::getInstance()->loadData(key, -99, true); }

using BattlefieldTest = BattleTest;

// The band runs from y = 21 to 124. From 0 to 20 a touch does nothing, and below 0 or from 125 up
// it turns swiping on instead. The battlefield claims the touch in every case, even when nothing
// is summoned.
TEST_F(BattlefieldTest, TapsSummonOnlyInsideTheHeroBand) {
    struct Case {
        float y;
        bool summons;
        bool swipes;
    };
    const Case cases[] = {{20, false, false}, {21, true, false}, {124, true, false}, {125, false, true},
                          {-1, false, true},  {0, false, false}};
    startBattle();
    for (const auto& c : cases) {
        // Heroes from earlier cases may still be on the field, so each case is measured against
        // the count just before its touch.
        const size_t before = field->heroes.size();
        EXPECT_TRUE(touchDown(320, c.y)) << c.y;
        EXPECT_EQ(field->heroes.size(), before + (c.summons ? 1 : 0)) << c.y;
        EXPECT_EQ(pages->isTouchEnabled(), c.swipes) << c.y;
        touchUp(320, c.y);
        EXPECT_FALSE(pages->isTouchEnabled()) << "lifting the finger stops the swiping until the next touch";
    }
}

TEST_F(BattlefieldTest, TheHeroLimitStopsTapsButTheyAreStillClaimed) {
    startBattle();
    ASSERT_EQ(game->maxHero, 5);
    // Eight taps are three more than the limit. The counters checked below stop at 5 because they
    // follow the heroes summoned, not the taps.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(tapPage(0));
    EXPECT_EQ(field->heroes.size(), 5u);
    EXPECT_EQ(game->questMaxHeroOnScreenCount, 5);
    EXPECT_EQ(savedInt(QUEST_COUNTER_MAX_HERO_ON_SCREEN_KEY), 5);
    EXPECT_EQ(game->achiHeroCount, 5);
}

TEST_F(BattlefieldTest, TapsOnALockedFloorSummonNothing) {
    game->curTopFloor = 2;
    startBattle();
    pages->setCurrentPageIndex(2);  // floor 3, still dark
    EXPECT_TRUE(tapPage(2));
    EXPECT_TRUE(field->heroes.empty());
    pages->setCurrentPageIndex(1);
    EXPECT_TRUE(tapPage(1));
    ASSERT_EQ(field->heroes.size(), 1u);
    // floorNum counts from 0, so index 1 is floor 2, the highest one unlocked here.
    EXPECT_EQ(field->heroes[0]->floorNum, 1);
}

TEST_F(BattlefieldTest, EachTopFloorKillUnlocksExactlyOneFloorAndSavesIt) {
    startBattle();
    for (int floor = 1; floor <= 9; ++floor) {
        ASSERT_EQ(game->curTopFloor, floor);
        killFloor(floor);
        // The kill alone doesn't open the next floor; that happens in the frame that follows, so
        // one frame has to run before the counts are read.
        runSeconds(1.0f / 60);
        EXPECT_EQ(game->curTopFloor, floor + 1);
        EXPECT_EQ(game->allRdTopFloor, floor + 1);
        EXPECT_EQ(savedInt(CURR_TOP_FLOOR_KEY), floor + 1);
        EXPECT_EQ(savedInt(ALL_RD_TOP_FLOOR_KEY), floor + 1);
        EXPECT_TRUE(field->isFloorUnlocked(floor + 1));
        EXPECT_FALSE(field->isFloorUnlocked(floor + 2));
        // The dead monster is still around for some of these frames, which must not count its
        // death a second time.
        runSeconds(0.2f);
        EXPECT_EQ(game->curTopFloor, floor + 1) << "one kill, one floor";
    }
    // Floor 10 holds a boss: lower kills and its own wait at 1 hit point unlock nothing.
    killFloor(3);
    // The blow equals the boss's full hit points, yet a boss met for the first time is held at 1
    // and its floor isn't passed.
    killFloor(10);
    runSeconds(0.5f);
    EXPECT_EQ(game->curTopFloor, 10);
    EXPECT_FALSE(field->isFloorUnlocked(11));
}

TEST_F(BattlefieldTest, AFirstTimeBossWaitsAtOneHitPointUntilItsFloorIsTapped) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    startBattle();
    Enemy* boss = monster(10);
    ASSERT_TRUE(boss->isBoss);
    // Twice its hit points shows that even a blow far beyond what is needed leaves a first-time
    // boss at exactly 1.
    boss->hurt(boss->getHp() + boss->getHp());
    EXPECT_EQ(boss->getHp(), TrillionNumber(1));
    EXPECT_TRUE(boss->isReadyToDie());
    EXPECT_FALSE(boss->dead);
    runSeconds(5);
    EXPECT_EQ(boss->getHp(), TrillionNumber(1)) << "a waiting boss does not regenerate";
    EXPECT_TRUE(field->isBossWaiting());
    EXPECT_TRUE(field->bossAlert->isVisible());
    EXPECT_EQ(pages->getCurrentPageIndex(), 9);
    EXPECT_FALSE(game->gameClear);

    // Outside the band, nothing; in the band, the boss falls and the tower waits for its clear.
    tapPage(9, 125);
    tapPage(9, 20);
    EXPECT_FALSE(boss->dead);
    const TrillionNumber before = game->coin;
    // Unlike a tap that summons, the finishing tap comes back unclaimed.
    EXPECT_FALSE(tapPage(9, 70));
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(game->gameClear);
    EXPECT_TRUE(game->bossFocus);
    EXPECT_FALSE(field->bossAlert->isVisible());
    // A boss finished by a tap pays its drop once, whereas one that falls to a unit's blow pays
    // twice, as ABossBeatenBeforeDiesOutrightAndIsPaidTwice shows.
    EXPECT_EQ(game->coin, before + boss->getFinalCoinDrop());
    EXPECT_TRUE(field->heroes.empty()) << "no hero is summoned by the finishing tap";
    runSeconds(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 9) << "the view stays on the boss";
    EXPECT_EQ(game->curTopFloor, 10) << "the clear flow advances, not the battle";
}

TEST_F(BattlefieldTest, WaitingBossesSpareTheUnitsThatHitThem) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    startBattle();
    Enemy* boss = monster(10);
    boss->hurt(boss->getHp());
    ASSERT_TRUE(boss->isReadyToDie());
    // Index 9 is floor 10, the boss's own floor.
    Army* hero = field->summonHero(9);
    const TrillionNumber hp = hero->hp;
    // Calling battle() directly trades the blows at once, without waiting for the hero to walk up
    // to the boss. Neither side may lose anything decisive: the hero keeps all its hit points and
    // the boss stays alive for the tap.
    field->battle(hero, boss);
    EXPECT_EQ(hero->hp, hp);
    EXPECT_FALSE(boss->dead);
}

TEST_F(BattlefieldTest, ABossBeatenBeforeDiesOutrightAndIsPaidTwice) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    // A false entry here means the boss was beaten before, so it dies from the blow instead of
    // waiting at 1 hit point.
    game->firstClearStage[0] = false;
    startBattle();
    Enemy* boss = monster(10);
    Army* hero = field->summonHero(9);
    // Power equal to the boss's hit points makes one blow enough to kill.
    hero->attkPower = boss->getHp();
    game->coin = TrillionNumber(0);
    field->battle(hero, boss);
    // With no power left the hero can't fell another monster in the frames that follow, which
    // would add coins and spoil the sums below.
    hero->attkPower = TrillionNumber(0);
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(boss->bossKilled);
    EXPECT_TRUE(hero->killedTarget);
    EXPECT_EQ(game->coin, boss->getFinalCoinDrop());
    runSeconds(1.0f / 60);
    // Once by the killing blow, once by the boss's fall.
    EXPECT_EQ(game->coin, boss->getFinalCoinDrop() + boss->getFinalCoinDrop());
    EXPECT_EQ(game->curTopFloor, 11);
    // The boss count and the top floor both move in the frame after the death, and both are saved
    // there.
    EXPECT_EQ(game->lastBoss, 2);
    EXPECT_EQ(savedInt(LAST_BOSS_KEY), 2);
    EXPECT_EQ(savedInt(CURR_TOP_FLOOR_KEY), 11);
    EXPECT_TRUE(field->isFloorUnlocked(11));
    EXPECT_FALSE(game->gameClear);
    runSeconds(4);
    EXPECT_EQ(game->curTopFloor, 11) << "the fallen boss's floor is passed once";
    EXPECT_EQ(game->lastBoss, 2);
}

// The expected outcome for one tower: movesOn is false for tower 11, the last one, where there is
// nothing to advance to.
struct TowerCase {
    int tower;
    bool movesOn;
};

class TowerClearTest : public BattleTest, public testing::WithParamInterface<TowerCase> {};

// Killing the last boss sets bossKilled at once, and the next frame does the rest. Towers before
// the last hand over to the next tower with its progress reset and saved; the last tower stays as
// it is and keeps the view on the boss.
TEST_P(TowerClearTest, TheLastBossClearsTheTower) {
    const TowerCase c = GetParam();
    const int floors = TOTAL_FLOOR[c.tower];
    game->curTower = c.tower;
    game->curTopFloor = floors;
    game->allRdTopFloor = 1;
    game->lastBoss = 20;
    game->trainLevel[0] = 0;
    // With these cleared the boss falls without a tap, so the battle itself has to advance the
    // tower.
    for (bool& f : game->firstClearStage) f = false;
    startBattle();
    Enemy* boss = monster(floors);
    ASSERT_TRUE(boss->isLastBoss);
    boss->hurt(boss->getHp());
    ASSERT_TRUE(boss->bossKilled);
    runSeconds(1.0f / 60);
    EXPECT_TRUE(game->gameClear);
    EXPECT_EQ(game->lastBoss, 21);
    if (c.movesOn) {
        EXPECT_EQ(game->curTower, c.tower + 1);
        EXPECT_EQ(game->curTopFloor, 1);
        EXPECT_EQ(game->birthFloor, 1);
        EXPECT_FALSE(game->bossFocus);
        EXPECT_EQ(savedInt(CURR_TOWER_KEY), c.tower + 1);
        EXPECT_EQ(savedInt(CURR_TOP_FLOOR_KEY), 1);
        EXPECT_EQ(savedInt(BIRTH_FLOOR_KEY), 1);
        EXPECT_EQ(savedInt(indexedKey(TRAIN_LEVEL_KEY, 0).c_str()), 0);
    } else {
        EXPECT_EQ(game->curTower, 11);
        EXPECT_TRUE(game->bossFocus);
        // The page is moved away on purpose; one frame later the view must be back on the boss.
        pages->setCurrentPageIndex(0);
        runSeconds(1.0f / 60);
        EXPECT_EQ(pages->getCurrentPageIndex(), floors - 1) << "the view is held on the boss";
    }
    // The tower index has moved on while the floors are the old tower's: taps read nothing
    // outside them.
    for (int p : {0, floors - 1}) EXPECT_FALSE(tapPage(p));
    EXPECT_TRUE(field->heroes.empty());
}

// The suffix makes each case readable in the test report, for example Tower7 for the tower with
// index 7.
INSTANTIATE_TEST_SUITE_P(Towers, TowerClearTest,
                         testing::Values(TowerCase{7, true}, TowerCase{10, true}, TowerCase{11, false}),
                         [](const auto& info) { return "Tower" + std::to_string(info.param.tower); });

TEST_F(BattlefieldTest, AStopWhileATowerIsLeftSavesTheOldTowerOrTheNewOneWhole) {
    // The process stops after every possible number of log writes from the killing of tower
    // 0's last boss on; what is on disk must then be the tower before or after, never a mix
    // (the new tower with the old floors, or a boss count that lags for good).
    struct Progress {
        // The six saved values that must change together when a tower is left. The defaulted
        // comparison covers all of them, so a single stale value makes the two states differ.
        int tower, topFloor, allTopFloor, train0, birthFloor, lastBoss;
        bool operator==(const Progress&) const = default;
    };
    // Leaving tower 0 puts the top floor back to 1, training 0 to 0 and the birth floor to 1,
    // while the round's floor count goes on from 30 to 31 and the boss count from 3 to 4.
    const Progress before{0, 30, 30, 2, 21, 3}, after{1, 1, 31, 0, 1, 4};
    auto onDisk = [] {
        return Progress{savedInt(CURR_TOWER_KEY),   savedInt(CURR_TOP_FLOOR_KEY),
                        savedInt(ALL_RD_TOP_FLOOR_KEY), savedInt(indexedKey(TRAIN_LEVEL_KEY, 0).c_str()),
                        savedInt(BIRTH_FLOOR_KEY),  savedInt(LAST_BOSS_KEY)};
    };
    const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
    bool completed = false;
    // Each pass allows one more log write than the pass before, until one gets through without a
    // failed write. The limit of 200 ends the loop if that never happens, and the check after it
    // then fails.
    for (long writes = 0; !completed && writes < 200; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
        testsupport::TempDir folder;
        engine::SettingsStore::openShared(folder.path(), noCheckpoints);
        DataManager& data = *DataManager::getInstance();
        // The Game object outlives each pass and has already moved to tower 1 by the end of it, so
        // memory is put back as well as the store. The birth floor isn't set here because
        // startBattle() works it out from training 0, where level 2 gives 21.
        game->curTower = before.tower;
        game->curTopFloor = before.topFloor;
        game->allRdTopFloor = before.allTopFloor;
        game->trainLevel[0] = before.train0;
        game->lastBoss = before.lastBoss;
        game->gameClear = false;
        for (bool& f : game->firstClearStage) f = false;  // beaten before: it falls at once
        // The starting state is written in full before the budget is set, so that a stop can hit
        // just the writes of the tower change.
        data.saveData(CURR_TOWER_KEY, before.tower, true);
        data.saveData(CURR_TOP_FLOOR_KEY, before.topFloor, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, before.allTopFloor, true);
        data.saveData(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), before.train0, true);
        data.saveData(BIRTH_FLOOR_KEY, before.birthFloor, true);
        data.saveData(LAST_BOSS_KEY, before.lastBoss, true);
        startBattle();
        Enemy* boss = monster(30);
        ASSERT_TRUE(boss->isLastBoss);

        // The budget starts after startBattle(), so writes made while building the scene don't use
        // it up.
        testsupport::setLogWriteBudget(writes);
        boss->hurt(boss->getHp());
        runSeconds(1.0f / 60);
        testsupport::setLogWriteBudget(-1);
        // The game in memory moves on even when its writes fail; what differs between passes is
        // what reached the disk.
        ASSERT_TRUE(game->gameClear);
        // This is read before the store is opened again, because the failure count belongs to the
        // store that took the writes.
        completed = engine::SettingsStore::shared().failedWrites() == 0;

        engine::SettingsStore::openShared(folder.path());  // as the next start-up reads it
        const Progress disk = onDisk();
        EXPECT_TRUE(disk == before || disk == after)
            << "tower " << disk.tower << ", top floor " << disk.topFloor << ", all rounds " << disk.allTopFloor
            << ", training 0 " << disk.train0 << ", birth floor " << disk.birthFloor << ", last boss "
            << disk.lastBoss;
        // Before and after are both acceptable for a pass that was cut short, but once every write
        // went through the old tower would mean a lost save.
        if (completed) {
            EXPECT_TRUE(disk == after);
        }
        // The in-memory store takes over before the folder goes out of scope, so the shared store
        // no longer works on files in a directory that is about to go.
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        // One failing stop is enough; going on would repeat much the same report for the later
        // ones.
        if (HasFailure()) break;
    }
    EXPECT_TRUE(completed);
}

TEST_F(BattlefieldTest, AStopWhileAFloorUnlocksSavesBothFloorCountsOrNeither) {
    // The top floor and the round's floor count move together; a stop between two single
    // writes would leave the round's count a floor behind for good.
    const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
    bool completed = false;
    // The same scheme as for leaving a tower: one more write allowed per pass, until a pass
    // completes.
    for (long writes = 0; !completed && writes < 100; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
        testsupport::TempDir folder;
        engine::SettingsStore::openShared(folder.path(), noCheckpoints);
        DataManager& data = *DataManager::getInstance();
        game->curTopFloor = 3;
        game->allRdTopFloor = 3;
        data.saveData(CURR_TOP_FLOOR_KEY, 3, true);
        data.saveData(ALL_RD_TOP_FLOOR_KEY, 3, true);
        // The scene is built and the starting floors are saved before the budget applies, which
        // leaves the unlock from floor 3 to 4 as what gets interrupted.
        startBattle();
        testsupport::setLogWriteBudget(writes);
        killFloor(3);
        runSeconds(1.0f / 60);
        testsupport::setLogWriteBudget(-1);
        ASSERT_EQ(game->curTopFloor, 4);
        completed = engine::SettingsStore::shared().failedWrites() == 0;
        engine::SettingsStore::openShared(folder.path());  // as the next start-up reads it
        const int top = savedInt(CURR_TOP_FLOOR_KEY), all = savedInt(ALL_RD_TOP_FLOOR_KEY);
        // Both at 3 or both at 4 will do; 3 and 4 together is the mix that must not happen.
        EXPECT_EQ(top, all);
        if (completed) {
            EXPECT_EQ(top, 4);
        }
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        if (HasFailure()) break;
    }
    EXPECT_TRUE(completed);
}

// With the count already at 40, one more fallen boss must not push it to 41.
TEST_F(BattlefieldTest, TheBossCountStopsAtTheLastBoss) {
    game->curTower = 11;
    game->curTopFloor = 50;
    game->lastBoss = 40;
    for (bool& f : game->firstClearStage) f = false;
    startBattle();
    monster(50)->hurt(monster(50)->getHp());
    runSeconds(1.0f / 60);
    EXPECT_EQ(game->lastBoss, 40);
}

TEST_F(BattlefieldTest, ATowerLeftAfterAFallenBossPricesTrainingZeroFromItsFirstLevel) {
    // Training 0 starts again at level 0 in the next tower; its price must follow at once,
    // or the first level there costs what the old level did.
    game->curTower = 0;
    game->curTopFloor = 30;
    game->allRdTopFloor = 30;
    game->trainLevel[0] = 2;
    for (bool& f : game->firstClearStage) f = false;
    startBattle();
    // The price grows by a factor of 4.5 per level, so level 2 costs 23000 * 4.5 * 4.5 = 465750.
    // Checking it first proves that the price really has to come down later.
    ASSERT_EQ(game->trainPrice[0], TrillionNumber(23000) * 4.5f * 4.5f);
    monster(30)->hurt(monster(30)->getHp());
    runSeconds(1.0f / 60);
    ASSERT_EQ(game->curTower, 1);
    EXPECT_EQ(game->trainLevel[0], 0);
    EXPECT_EQ(game->trainPrice[0], TrillionNumber(23000));
}

TEST_F(BattlefieldTest, HoldingATapWithSkillFourKeepsSummoningUpToTheLimit) {
    // The skill is set before startBattle() because the updateGameValue() call in there raises the
    // hero limit from 5 to 35.
    game->skillActive[4] = 100;
    game->skillLevel[4] = 1;
    startBattle();
    ASSERT_EQ(game->maxHero, 35);
    // The first floor's monster stands and hurts nobody, so every hero stays on the field.
    monster(1)->maxHp = TrillionNumber(std::string_view("1000000000000000"));
    // The current hit points are raised along with the maximum; raising maxHp alone would leave
    // the monster as easy to kill as before.
    monster(1)->hp = monster(1)->maxHp;
    monster(1)->attkPower = TrillionNumber(0);
    touchDown(320, 70);
    EXPECT_EQ(field->heroes.size(), 1u);
    runSeconds(1);  // three a second at level 1
    const size_t held = field->heroes.size();
    // One hero comes from the touch itself and about three from the second of holding, so around 4
    // are expected. The range leaves room for how the timer falls on the frames.
    EXPECT_GE(held, 3u);
    EXPECT_LE(held, 6u);
    touchUp(320, 70);
    runSeconds(1);
    EXPECT_EQ(field->heroes.size(), held) << "lifting the finger stops the summoning";
    touchDown(320, 70);
    // At three a second, 20 seconds would bring about 60 heroes, far more than the 35 allowed, so
    // the limit is what stops them.
    runSeconds(20);
    EXPECT_EQ(static_cast<int>(field->heroes.size()), 35);
    touchUp(320, 70);

    game->skillActive[4] = 0;
    // Clearing the skill doesn't lower the limit by itself; updateMaxHero() has to work it out
    // again.
    game->updateMaxHero();
    touchDown(320, 70);
    runSeconds(1);
    touchUp(320, 70);
    EXPECT_LE(static_cast<int>(field->heroes.size()), 35) << "without the skill a held tap summons once at most";
}

TEST_F(BattlefieldTest, BlueChestsComeThirtySecondsApartAndOpenOnATap) {
    game->curTopFloor = 3;
    startBattle();
    runSeconds(29.9f);
    // The chances are set just before the 30 seconds are up, so that the first search finds them
    // and has to discard them.
    for (int f = 1; f <= 3; ++f) monster(f)->blueChance = true;
    EXPECT_TRUE(field->blueTreasures.empty());
    runSeconds(0.2f);
    // The first search clears the chances drawn before it.
    EXPECT_TRUE(field->blueTreasures.empty());
    // Two floors get a chance in the same frame, to show that a single chest appears and that the
    // lower floor's chance is used up with it.
    monster(1)->blueChance = true;
    monster(2)->blueChance = true;
    runSeconds(1.0f / 60);
    ASSERT_EQ(field->blueTreasures.size(), 1u);
    EXPECT_EQ(field->blueFloor, 2) << "the highest floor with a chance";
    EXPECT_EQ(game->blueChestFloor, 2);
    EXPECT_FALSE(monster(1)->blueChance);

    // The chest is tapped where it stands, on its own page.
    pages->setCurrentPageIndex(1);
    const int diamonds = game->diamond;
    const TrillionNumber coins = game->coin;
    // A height of 120 lies inside the hero band, yet the tap goes to the chest and comes back
    // unclaimed, unlike a summoning tap.
    EXPECT_FALSE(tap(640 + 400, 120));
    EXPECT_TRUE(field->blueTreasures.front()->isOpened());
    // The chest gives either diamonds or coins, so a rise in one of them is enough.
    EXPECT_TRUE(game->diamond > diamonds || game->coin > coins);
    EXPECT_EQ(battleScene->hooks().notices.size(), 1u);
    EXPECT_EQ(game->questGetItemCount, 1);
    runSeconds(1);
    EXPECT_TRUE(field->blueTreasures.empty());
    EXPECT_EQ(game->blueChestFloor, -1);

    monster(3)->blueChance = true;
    runSeconds(29.5f);
    // The chance is set again after each wait because a search may have cleared it, as the first
    // one did above. Without that, a missing chest might just mean that there was no chance left.
    monster(3)->blueChance = true;
    EXPECT_TRUE(field->blueTreasures.empty()) << "no chest within 30 seconds of the last";
    runSeconds(0.6f);
    monster(3)->blueChance = true;
    runSeconds(2.0f / 60);
    EXPECT_EQ(field->blueTreasures.size(), 1u);
}

TEST_F(BattlefieldTest, MonstersBelowTheBirthFloorFallCountedButUnpaid) {
    for (bool skillThree : {false, true}) {
        SCOPED_TRACE(skillThree);
        // Running the fixture's teardown and setup by hand gives each pass a fresh game and store;
        // otherwise the kill counters and fallen monsters of the first pass would carry over.
        TearDown();
        SetUp();
        game->trainLevel[0] = 2;  // the birth floor moves to 21
        game->curTopFloor = 21;
        game->allRdTopFloor = 21;
        game->skillActive[3] = skillThree ? 100 : 0;
        game->coin = TrillionNumber(0);
        startBattle();
        ASSERT_EQ(game->birthFloor, 21);
        // A single frame is enough for all twenty floors below the birth floor to fall.
        runSeconds(1.0f / 60);
        TrillionNumber paid;
        int fallen = 0;
        for (int f = 1; f <= 30; ++f) {
            if (f <= 20) {
                EXPECT_TRUE(monster(f)->dead) << f;
            }
            // Every monster that has fallen is added up, whatever felled it, so the counters and
            // coins can be compared without fixing in advance how many skill 3 takes.
            if (!monster(f)->dead) continue;
            ++fallen;
            paid += monster(f)->getFinalCoinDrop();
        }
        EXPECT_EQ(game->questKillMonsterCount, fallen);
        EXPECT_EQ(game->achiEnemyCount, fallen);
        if (skillThree) {
            // Skill 3 also fells the monster of the page in view, and pays every death.
            EXPECT_TRUE(monster(21)->dead);
            EXPECT_EQ(game->coin, paid);
        } else {
            EXPECT_EQ(fallen, 20);
            // The deaths still count towards the quest and the achievement, but without skill 3 no
            // coin is paid for them.
            EXPECT_TRUE(game->coin.isZero());
        }
    }
}

TEST_F(BattlefieldTest, SkillThreeSparesBossesAndLockedFloors) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    game->skillActive[3] = 100;
    startBattle();
    // Index 9 is the boss's floor and is unlocked, so what spares its monster is that it is a
    // boss. Index 10, used further down, is a floor not yet reached.
    pages->setCurrentPageIndex(9);
    runSeconds(0.1f);
    EXPECT_FALSE(monster(10)->dead);
    // Comparing the hit points too rules out that the skill wounded the boss without killing it.
    EXPECT_TRUE(monster(10)->getHp() == monster(10)->maxHp);
    pages->setCurrentPageIndex(10);
    runSeconds(0.1f);
    EXPECT_FALSE(monster(11)->dead);
}

TEST_F(BattlefieldTest, AnUnplacedUnitNeverReachesTheField) {
    startBattle();
    // Floor -1 stands for a unit that has no place yet; it is created all the same, but without a
    // parent.
    Char* unit = Char::create(0, -1);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->floorNum, -1);
    EXPECT_EQ(unit->getParent(), nullptr);
    const size_t before = field->chars.size();
    // process() is called directly with the unplaced unit and must drop it instead of adding it to
    // field->chars.
    field->process({engine::RefPtr<Army>(unit)}, 1.0f / 60);
    EXPECT_EQ(field->chars.size(), before);
}

TEST_F(BattlefieldTest, ACapOnTheFieldKeepsAWaitingBossFromFillingIt) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    game->birthFloor = 1;
    // Forty kinds of party character at level 1 all spawn on their own timers, enough to overfill
    // the field in the two minutes below.
    for (int k = 0; k < 40; ++k) game->charLevel[k] = 1;
    startBattle();
    field->setMaxCharsOnField(30);
    // Monsters without attack power kill nobody, so units leave the field as rarely as possible
    // and pile up in front of the waiting boss.
    for (int f = 1; f <= 10; ++f) monster(f)->attkPower = TrillionNumber(0);
    Enemy* boss = monster(10);
    boss->hurt(boss->getHp());
    runSeconds(120);
    EXPECT_LE(field->chars.size(), 30u);
    // The lower bound shows that the field really did fill up; without it, a battle in which
    // nobody spawned would pass as well.
    EXPECT_GE(field->chars.size(), 25u);
}

TEST_F(BattlefieldTest, PartyCharactersSpawnOnTheirIntervalOnTheBirthFloor) {
    game->charLevel[0] = 1;
    startBattle();
    // The interval is read after startBattle(), which has just worked it out for level 1.
    const float interval = game->charAppearRate[0];
    // A very short interval would make the wait of interval - 0.1 meaningless, so the test stops
    // here in that case.
    ASSERT_GT(interval, 0.5f);
    runSeconds(interval - 0.1f);
    EXPECT_TRUE(field->chars.empty());
    runSeconds(0.2f);
    ASSERT_EQ(field->chars.size(), 1u);
    EXPECT_EQ(field->chars[0]->floorNum, 0);
    // Party characters are drawn below the heroes, which have order 10000.
    EXPECT_EQ(field->chars[0]->getLocalZOrder(), 9000);
}

TEST_F(BattlefieldTest, ABlowThatKillsIsNotAnsweredAndOneThatDoesNotIs) {
    startBattle();
    Enemy* m = monster(1);
    Army* hero = field->summonHero(0);
    // A power of 1 leaves the monster alive, so it strikes back.
    hero->attkPower = TrillionNumber(1);
    const TrillionNumber hp = hero->hp;
    field->battle(hero, m);
    EXPECT_EQ(hero->hp, hp - m->getFinalDamage());
    EXPECT_FALSE(hero->killedTarget);

    const TrillionNumber hp2 = hero->hp;
    // This takes the hit points left after the first blow, so the second one kills exactly. The
    // hero's own hit points must then stay as they were.
    hero->attkPower = m->getHp();
    game->coin = TrillionNumber(0);
    field->battle(hero, m);
    EXPECT_TRUE(m->dead);
    EXPECT_EQ(hero->hp, hp2);
    EXPECT_TRUE(hero->killedTarget);
    EXPECT_EQ(game->coin, m->getFinalCoinDrop());
    // The coins of a kill go into three sums at once: the purse, the tower's total and the round's
    // total.
    EXPECT_EQ(game->towerTotalCoin, m->getFinalCoinDrop());
    EXPECT_EQ(game->curRdTotalCoin, m->getFinalCoinDrop());

    // Support skill 5 takes the counter-blow away.
    game->skillActive[5] = 10;
    // Monster 1 is already dead, so the skill is checked on the next floor's monster.
    EXPECT_TRUE(monster(2)->getFinalDamage().isZero());
}

TEST_F(BattlefieldTest, SkillZeroQuickensSpawnsAndSkillSixSendsThemToTheTop) {
    game->charLevel[0] = 1;
    game->curTopFloor = 8;
    game->skillActive[0] = 1000;
    game->skillLevel[0] = 1;
    startBattle();
    // Skill 0 at level 1 makes spawns come one and a half times as fast; an interval of 3 s, for
    // instance, would shrink to 2 s.
    const float interval = game->charAppearRate[0] / 1.5f;
    // The two waits end 0.05 s before and 0.05 s after the expected moment, which pins the spawn
    // to a window of a tenth of a second.
    runSeconds(interval - 0.05f);
    EXPECT_TRUE(field->chars.empty());
    runSeconds(0.1f);
    ASSERT_EQ(field->chars.size(), 1u);
    EXPECT_EQ(field->chars[0]->floorNum, 0);

    // Skill 6 at level 21 always wins its draw (0.4 + 0.6 of a hundred).
    game->skillActive[6] = 1000;
    game->skillLevel[6] = 21;
    runSeconds(interval + 0.05f);
    ASSERT_EQ(field->chars.size(), 2u);
    // The top floor is 8 here, and floorNum counts from 0. Without skill 6 the first unit was born
    // at index 0.
    EXPECT_EQ(field->chars[1]->floorNum, 7) << "born on the top floor";
}

TEST_F(BattlefieldTest, TrainingThirteenSummonsHeroesOnItsOwn) {
    // At this level the draw can't fail, so the timing alone decides when the hero appears.
    game->trainLevel[13] = 98;  // a chance of 100 in 100
    startBattle();
    // The draw comes every 5 seconds: nothing after 4.9 s, one hero after 5.1 s.
    runSeconds(4.9f);
    EXPECT_TRUE(field->heroes.empty());
    runSeconds(0.2f);
    ASSERT_EQ(field->heroes.size(), 1u);
    EXPECT_EQ(field->heroes[0]->floorNum, 0);
    // A hero that comes by itself gets the same drawing order as one summoned by hand.
    EXPECT_EQ(field->heroes[0]->getLocalZOrder(), 10000);
}

TEST_F(BattlefieldTest, TheSummaryTellsWhetherABossWaitsAndHowManyHeroesFight) {
    game->curTopFloor = 10;
    game->allRdTopFloor = 10;
    startBattle();
    tapPage(0);
    tapPage(0);
    // summaryMembers() is called without an instance and still has to report on the battle now
    // running. The order of its entries is part of what is checked.
    auto members = Battlefield::summaryMembers();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], (std::pair<std::string, std::string>{"bossWaiting", "false"}));
    EXPECT_EQ(members[1], (std::pair<std::string, std::string>{"heroesOnField", "2"}));
    // The first-time boss stays at 1 hit point after this blow, which is the waiting state the
    // summary reports.
    killFloor(10);
    EXPECT_EQ(Battlefield::summaryMembers()[0].second, "true");
}

TEST_F(BattlefieldTest, TheFloorsAndTheirPiecesSitWhereTheyBelong) {
    game->curTopFloor = 4;
    startBattle();
    const float w = Game::SCREEN_SAFE_WIDTH;
    // The first floor, the highest unlocked one and the last, locked one. A monster stands at four
    // fifths of its page, so the one on floor 4 is at 3.8 page widths.
    for (int f : {1, 4, 30}) {
        EXPECT_FLOAT_EQ(monster(f)->getPositionX(), w * static_cast<float>(f - 1) + 0.8f * w) << f;
        EXPECT_FLOAT_EQ(monster(f)->getPositionY(), 80);
        EXPECT_EQ(monster(f)->getLocalZOrder(), 2000 + f);
        EXPECT_EQ(monster(f)->isVisible(), f <= 4) << f;
        EXPECT_EQ(field->isFloorUnlocked(f), f <= 4) << f;
    }
    EXPECT_EQ(pages->getPageCount(), 30);
    EXPECT_EQ(field->savePoint->getLocalZOrder(), 50);
    EXPECT_EQ(field->bossAlert->getLocalZOrder(), 11000);
    EXPECT_FALSE(field->bossAlert->isVisible());
    Army* hero = field->summonHero(2);
    EXPECT_EQ(hero->getLocalZOrder(), 10000);
    // Heroes are born at a varying spot from 85 up to, but not including, 115 points into their
    // page, so the test checks a range.
    EXPECT_GE(hero->getPositionX(), Game::SCREEN_SIZE.width * 2 + 85);
    EXPECT_LT(hero->getPositionX(), Game::SCREEN_SIZE.width * 2 + 115);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 80);
}

TEST_F(BattlefieldTest, ANewFloorPullsTheViewUnlessSomethingHoldsIt) {
    struct Case {
        bool scrollHold;
        bool chestInView;
        bool scrolls;
    };
    // One case with nothing in the way and one for each thing that can hold the view: the scene's
    // scrollHold and a blue chest on the page being watched.
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        startBattle();
        battleScene->hooks().scrollHold = c.scrollHold;
        // Floor 1 is the page in view when the battle starts, so this chest is the one the player
        // is looking at.
        if (c.chestInView) game->blueChestFloor = 1;
        killFloor(1);
        runSeconds(1.0f / 60);
        ASSERT_EQ(game->curTopFloor, 2);
        EXPECT_EQ(pages->isAutoScrolling(), c.scrolls) << c.scrollHold << c.chestInView;
        // This gives the scroll time to finish before the page index is compared.
        runSeconds(3.1f);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.scrolls ? 1 : 0);
    }
}

TEST_F(BattlefieldTest, TheTutorialGatesTheHeroTapAndHearsTheBattle) {
    game->tutorFinished = false;
    game->tutorIndex = 5;
    game->curTopFloor = 2;
    startBattle();
    RecordingSceneHooks& hooks = battleScene->hooks();
    // The tap is claimed although it summons nothing, the same as on a locked floor or at the hero
    // limit.
    EXPECT_TRUE(tapPage(0));
    EXPECT_TRUE(field->heroes.empty()) << "before its sixth step the tutorial holds the heroes back";
    game->tutorIndex = 6;
    EXPECT_TRUE(tapPage(0));
    EXPECT_EQ(field->heroes.size(), 1u);
    // The first hero also clears away the tutorial's notice and its pointing hand, each exactly
    // once.
    EXPECT_EQ(hooks.tutorNotiHidden, 1);
    EXPECT_EQ(hooks.tutorHandHidden, 1);
    // A hero that leaves the field moves the tutorial on.
    field->heroes[0]->setScale(0);
    runSeconds(1.0f / 60);
    EXPECT_EQ(hooks.tutorSteps, 1);
    // At its twentieth step the tutorial waits for a swipe.
    game->tutorIndex = 20;
    // Scrolling by code stands in for the player's swipe; what the tutorial reacts to is the
    // change of page.
    pages->scrollToPage(1);
    runSeconds(0.5f);
    // One step came from the hero that left, so at least one more must come from the new page. The
    // exact number is left open.
    EXPECT_GE(hooks.tutorSteps, 2);
}

TEST_F(BattlefieldTest, TutorialBossesLeadToTheirAlbumStories) {
    struct Case {
        int tutorIndex;
        int boss;
        int story;
    };
    // During the tutorial floors 5 and 9 have bosses of their own, although floor 9 is an ordinary
    // floor once the tutorial is finished. Step 10 leads to the boss on floor 5 and story 54, step
    // 20 to the one on floor 9 and story 55.
    for (const Case c : {Case{10, 5, 54}, Case{20, 9, 55}}) {
        TearDown();
        SetUp();
        game->tutorFinished = false;
        game->tutorIndex = c.tutorIndex;
        game->curTopFloor = c.boss;
        startBattle();
        ASSERT_EQ(game->getCurTopBoss(), c.boss);
        // A tutorial boss waits at 1 hit point like any boss met for the first time, so the story
        // opens with the tap and not with this blow.
        killFloor(c.boss);
        runSeconds(0.1f);
        ASSERT_TRUE(field->isBossWaiting());
        tapPage(c.boss - 1);
        EXPECT_TRUE(game->gameClear);
        ASSERT_EQ(battleScene->hooks().albumStories.size(), 1u);
        EXPECT_EQ(battleScene->hooks().albumStories[0], c.story);
    }
}

}  // namespace

