// The battle played headless through real touches from a save, and the golden run: a seeded
// battle of 20,000 frames ends in a fixed hash of the game state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "BattleFixture.h"
#include "core/SavedKeys.h"
#include "platform/AudioManager.h"

namespace {

class BattleIntegrationTest : public BattleTest {
protected:
    uint64_t seededBattleHash();
};

// A player who has finished the tutorial in the first tower with a hero at level 150 and the
// first four party characters recruited at level 30.
void writeWinningSave() {
    DataManager& d = *DataManager::getInstance();
    d.saveData(TUTOR_FINISHED_KEY, true, true);
    d.saveData(TUTOR_INDEX_KEY, 25, true);
    d.saveData(CURR_TOWER_KEY, 0, true);
    d.saveData(CURR_TOP_FLOOR_KEY, 1, true);
    d.saveData(ALL_RD_TOP_FLOOR_KEY, 1, true);
    d.saveData(HERO_LEVEL_KEY, 150, true);
    for (int k = 0; k < 4; ++k) d.saveData(indexedKey(CHAR_LEVEL_KEY, k).c_str(), 30, true);
}

// Taps the hero band of the page in view, as a player does, every half second.
class Tapper {
public:
    explicit Tapper(BattleTest* test) : test_(test) {}
    void frame(Battlefield* field, float dt) {
        timer_ += dt;
        if (timer_ < 0.5f) return;
        timer_ = 0;
        const float x = Game::SCREEN_SIZE.width * static_cast<float>(field->currentPage()) + 300;
        tap(field, x, 70);
    }
    static void tap(Battlefield* field, float x, float y) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        const engine::Vec2 world = field->convertToWorldSpace({x, y});
        dispatcher->dispatchTouchBegan(9, world);
        dispatcher->dispatchTouchEnded(9, world);
    }

private:
    BattleTest* test_;
    float timer_ = 0;
};

TEST_F(BattleIntegrationTest, AWinningSaveClimbsToTheFirstBossAndItsTapClearsIt) {
    writeWinningSave();
    game->readData();
    ASSERT_TRUE(game->tutorFinished);
    ASSERT_EQ(game->heroLevel, 150);
    startBattle();
    Tapper tapper(this);
    const float dt = 1.0f / 60;
    int frames = 0;
    for (; frames < 10 * 60 * 60 && !field->isBossWaiting(); ++frames) {
        tapper.frame(field, dt);
        director->mainLoop(dt);
    }
    ASSERT_TRUE(field->isBossWaiting()) << "top floor " << game->curTopFloor;
    EXPECT_EQ(game->curTopFloor, 10);
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_TOP_FLOOR_KEY, 0, true), 10);
    EXPECT_GT(game->questKillMonsterCount, 9);
    std::printf("[ battle   ] floor 10 reached after %.1f s of game time\n", frames * dt);

    // The view has jumped to the boss; the next tap in its band finishes it.
    runSeconds(0.1f);
    EXPECT_EQ(field->currentPage(), 9);
    Tapper::tap(field, Game::SCREEN_SIZE.width * 9 + 300, 70);
    EXPECT_TRUE(game->gameClear);
    EXPECT_TRUE(monster(10)->dead);

    // The battle stops and waits for the clear flow.
    const int heroTaps = game->achiHeroCount;
    const int top = game->curTopFloor;
    for (int i = 0; i < 600; ++i) {
        tapper.frame(field, dt);
        director->mainLoop(dt);
    }
    EXPECT_EQ(game->achiHeroCount, heroTaps);
    EXPECT_EQ(game->curTopFloor, top);
    EXPECT_FALSE(pages->isTouchEnabled());
}

// FNV-1a over the values a battle changes.
class StateHash {
public:
    void add(const std::string& text) {
        for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
        hash_ = (hash_ ^ 0xff) * 1099511628211ull;
    }
    void add(long long v) { add(std::to_string(v)); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

// The golden run: a seeded battle of 20,000 frames from the winning save.
uint64_t BattleIntegrationTest::seededBattleHash() {
    writeWinningSave();
    game->readData();
    game->trainLevel[4] = 30;  // red chests
    game->trainLevel[5] = 10;  // coin-carrying monsters
    game->trainLevel[6] = 5;   // critical blows
    game->trainLevel[13] = 5;  // the automatic hero
    for (bool& f : game->firstClearStage) f = false;  // bosses fall without a tap
    engine::Random::seed(20240413);
    startBattle();
    Tapper tapper(this);
    for (int i = 0; i < 20000; ++i) {
        tapper.frame(field, 1.0f / 60);
        director->mainLoop(1.0f / 60);
    }
    StateHash h;
    h.add(game->coin.toNumString());
    h.add(game->towerTotalCoin.toNumString());
    for (long long v : {static_cast<long long>(game->curTower), static_cast<long long>(game->curTopFloor),
                        static_cast<long long>(game->allRdTopFloor), static_cast<long long>(game->lastBoss),
                        static_cast<long long>(game->diamond), static_cast<long long>(game->achiHeroCount),
                        static_cast<long long>(game->achiEnemyCount), static_cast<long long>(game->questKillMonsterCount),
                        static_cast<long long>(game->questKillChestMonsterCount),
                        static_cast<long long>(game->questGetItemCount), static_cast<long long>(game->itemUnlockedCount),
                        static_cast<long long>(field->heroes.size()), static_cast<long long>(field->chars.size())})
        h.add(v);
    for (int f = 1; f <= field->totalFloors(); ++f) h.add(monster(f)->getHp().toNumString());
    std::printf("[ golden   ] tower %d floor %d coin %s hash %llu\n", game->curTower, game->curTopFloor,
                game->coin.toNumString().c_str(), static_cast<unsigned long long>(h.value()));
    return h.value();
}

// Change only on purpose, and say why in the commit.
constexpr uint64_t kGoldenHash = 8753226943786490099ull;

TEST_F(BattleIntegrationTest, ASeededBattleEndsInTheSameState) {
    EXPECT_EQ(seededBattleHash(), kGoldenHash);
    // Its sounds went through the audio manager.
    EXPECT_GT(AudioManager::getInstance()->getSfxStartedCount(), 100);
}

TEST_F(BattleIntegrationTest, TheSameBattleWithItsEffectsOffEndsInTheSameState) {
    AudioManager::getInstance()->setSfx(false);
    EXPECT_EQ(seededBattleHash(), kGoldenHash);
    EXPECT_EQ(AudioManager::getInstance()->getSfxStartedCount(), 0);
}

}  // namespace
