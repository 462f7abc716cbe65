// The prize machine's turn: what it costs, what it gives, what it changes and saves, how often
// each item comes up, and what is on disk after a turn cut off by the process being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "rewards/GachaDraw.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

// At one chance in 22 this gives about 10,000 rolls per item. The 0.25-point band used for items
// is then 550 rolls wide on either side, more than five standard deviations, so chance alone
// should not fail an even machine.
constexpr int kRollSamples = 220000;

class GachaDrawTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = Game::getInstance();
        game->readData();
        game->updateGameValue();
        // A fixed seed makes each test draw the same sequence on every run. Tests that need one
        // particular roll reseed through seedForRoll.
        engine::Random::seed(11);
    }
    // The default of -7 is a value no count, level or balance here takes, so reading -7 back means
    // the key was never written.
    int storedInt(const std::string& key) { return DataManager::getInstance()->loadData(key.c_str(), -7, true); }
    bool storedBool(const std::string& key) { return DataManager::getInstance()->loadData(key.c_str(), false, true); }
    void unlockAllPictures() {
        for (int k = 0; k < GACHA_PICTURE_COUNT; ++k) game->albumUnlocked[GACHA_FIRST_PICTURE + k] = true;
    }
    // Seeds the generator so that the next turn rolls `value` first.
    void seedForRoll(int value) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            engine::Random::seed(seed);
            if (rollGachaItem(*game).roll == value) {
                // The trial roll has already used up random numbers. Seeding again rewinds the
                // generator, so the test's own draw repeats that roll.
                engine::Random::seed(seed);
                return;
            }
        }
        // A fatal failure leaves only this helper, not the test that called it, so callers still
        // check the outcome of their draw.
        FAIL() << "no seed rolls " << value;
    }
    Game* game = nullptr;
};

TEST_F(GachaDrawTest, TheFirstTurnIsFreeAndClearsItsKeyThenEachCostsTenDiamonds) {
    ASSERT_TRUE(game->firstGacha);
    game->diamond = 25;
    struct Step { bool free; int diamondsAfter; };
    // From 25 diamonds the free turn leaves 25, then two paid turns leave 15 and 5.
    const Step steps[] = {{true, 25}, {false, 15}, {false, 5}};
    for (const Step& s : steps) {
        const GachaDrawResult r = drawGachaItem(*game);
        ASSERT_TRUE(r.made);
        EXPECT_EQ(r.free, s.free);
        EXPECT_EQ(game->diamond, s.diamondsAfter);
        // The free turn does not touch the balance and so does not write its key, which still
        // reads as missing. A paid turn must store the new balance.
        EXPECT_EQ(storedInt(DIAMOND_KEY), s.free ? -7 : s.diamondsAfter) << "the price is saved with the turn";
        EXPECT_FALSE(game->firstGacha);
        EXPECT_FALSE(storedBool(FIRST_GACHA_KEY));
    }
    EXPECT_EQ(game->gachaCount, 3);
    EXPECT_EQ(storedInt(GACHA_COUNT_KEY), 3);
}

TEST_F(GachaDrawTest, APaidTurnBelowTenDiamondsIsNotMade) {
    game->firstGacha = false;
    // Nine is the highest balance that must be refused. The exact price of 10 is tried after the
    // loop and must leave 0.
    for (int diamonds : {0, 9}) {
        game->diamond = diamonds;
        const GachaDrawResult r = drawGachaItem(*game);
        EXPECT_FALSE(r.made) << diamonds;
        EXPECT_EQ(game->diamond, diamonds);
        EXPECT_EQ(game->gachaCount, 0);
        EXPECT_EQ(storedInt(GACHA_COUNT_KEY), -7) << "nothing saved";
    }
    game->diamond = 10;
    EXPECT_TRUE(drawGachaItem(*game).made);
    EXPECT_EQ(game->diamond, 0);
}

TEST_F(GachaDrawTest, ATurnSavesTheItemItsLevelAndItsKindTogether) {
    game->firstGacha = false;
    game->diamond = 100;
    const GachaDrawResult r = drawGachaItem(*game);
    const int item = r.roll.item;
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(game->itemLevel[item], 1);
    // Levels are stored under one key per item, built from the base key and the item's index.
    EXPECT_EQ(storedInt(indexedKey(ITEM_LEVEL_KEY, item)), 1);
    EXPECT_EQ(storedInt(ITEM_UNLOCKED_KEY), 1);
    EXPECT_EQ(storedInt(DIAMOND_KEY), 90);
}

// Level 0 means not recruited. The roll must take 3 to 4 and 1 to 2 but leave 0 alone, or it would
// hand out characters the player never recruited. No diamonds are set because the first turn is
// free.
TEST_F(GachaDrawTest, AnElevenRaisesTheRecruitedCharactersOnly) {
    game->charLevel[0] = 3;
    game->charLevel[7] = 1;
    seedForRoll(GACHA_PARTY_ITEM);
    const GachaDrawResult r = drawGachaItem(*game);
    ASSERT_EQ(r.roll.item, GACHA_PARTY_ITEM);
    EXPECT_TRUE(r.roll.partyLevelUp);
    EXPECT_EQ(game->charLevel[0], 4);
    EXPECT_EQ(game->charLevel[7], 2);
    EXPECT_EQ(game->charLevel[1], 0) << "a character not recruited stays unrecruited";
    EXPECT_EQ(storedInt(indexedKey(CHAR_LEVEL_KEY, 0)), 4);
    // The unrecruited character's key must not be written at all, not even with 0.
    EXPECT_EQ(storedInt(indexedKey(CHAR_LEVEL_KEY, 1)), -7);
    EXPECT_EQ(game->itemLevel[GACHA_PARTY_ITEM], 1);
}

TEST_F(GachaDrawTest, TheAlbumItemUnlocksALockedPictureAndRaisesTheBadge) {
    game->albumUnlocked[GACHA_FIRST_PICTURE + 4] = true;
    // The count is raised from its held value rather than recounted from the flags: it goes from 3
    // to 4 although this test set a single flag.
    game->unlockedAlbumCount = 3;
    seedForRoll(GACHA_ALBUM_ITEM);
    const GachaDrawResult r = drawGachaItem(*game);
    ASSERT_EQ(r.roll.item, GACHA_ALBUM_ITEM);
    ASSERT_GE(r.roll.picture, GACHA_FIRST_PICTURE);
    ASSERT_LT(r.roll.picture, GACHA_FIRST_PICTURE + GACHA_PICTURE_COUNT);
    EXPECT_NE(r.roll.picture, GACHA_FIRST_PICTURE + 4) << "never a picture already won";
    EXPECT_TRUE(game->albumUnlocked[r.roll.picture]);
    EXPECT_TRUE(storedBool(indexedKey(UNLOCKED_ALBUM_KEY, r.roll.picture)));
    EXPECT_TRUE(game->albumNoti);
    EXPECT_TRUE(storedBool(ALBUM_NOTI_KEY));
    EXPECT_EQ(game->unlockedAlbumCount, 4);
    EXPECT_EQ(storedInt(UNLOCKED_ALBUM_COUNT_KEY), 4);
    EXPECT_EQ(game->itemLevel[GACHA_ALBUM_ITEM], 1);
}

TEST_F(GachaDrawTest, WithNoPictureLeftATwelveIsRolledAgainAmongTheOtherItems) {
    // The full item, and a save that disagrees with itself (every picture won at level 5): both
    // give another item at once, never 0 or 12.
    struct Case { int albumItemLevel; bool allPictures; };
    // Enough for the three draws below, one per case: the first is free and the other two cost 20
    // together.
    game->diamond = 100;
    // The third case has level 13 with no picture marked as won. The level alone must be enough to
    // rule the album item out, just as the full set of flags is in the second case.
    for (const Case c : {Case{13, true}, Case{5, true}, Case{13, false}}) {
        game->itemLevel[GACHA_ALBUM_ITEM] = c.albumItemLevel;
        for (int k = 0; k < GACHA_PICTURE_COUNT; ++k) game->albumUnlocked[GACHA_FIRST_PICTURE + k] = c.allPictures;
        EXPECT_FALSE(gachaPictureLeft(*game));
        engine::Random::seed(5);
        int twelves = 0;
        for (int i = 0; i < 2000; ++i) {
            const GachaRoll r = rollGachaItem(*game);
            // The roll field keeps the first number even when a second roll chose the item, so the
            // replaced twelves can be picked out here.
            if (r.roll != GACHA_ALBUM_ITEM) continue;
            ++twelves;
            EXPECT_NE(r.item, 0);
            EXPECT_NE(r.item, GACHA_ALBUM_ITEM);
            EXPECT_EQ(r.picture, -1);
            EXPECT_FALSE(r.partyLevelUp) << "a second roll of 11 has no effect of its own";
        }
        // About 91 of 2,000 rolls should be twelves. This bound keeps the checks in the loop from
        // passing merely because no twelve came up.
        EXPECT_GT(twelves, 50);
        int before[ITEM_COUNT];
        // Levels carry over from one case to the next, so the draw is compared with a copy taken
        // just before it, not with fixed numbers.
        std::copy(std::begin(game->itemLevel), std::end(game->itemLevel), before);
        seedForRoll(GACHA_ALBUM_ITEM);
        const GachaDrawResult r = drawGachaItem(*game);
        EXPECT_EQ(game->itemLevel[GACHA_ALBUM_ITEM], before[GACHA_ALBUM_ITEM]) << c.albumItemLevel;
        EXPECT_EQ(game->itemLevel[r.roll.item], before[r.roll.item] + 1);
    }
}

TEST_F(GachaDrawTest, AnItemFirstGivenByASecondRollCountsAsANewKind) {
    game->itemLevel[GACHA_ALBUM_ITEM] = 13;
    // The album item at level 13 is the one kind already owned. Any replacement is still at level
    // 0, so the kind count must go from 1 to 2.
    game->itemUnlockedCount = 1;
    unlockAllPictures();
    seedForRoll(GACHA_ALBUM_ITEM);
    const GachaDrawResult r = drawGachaItem(*game);
    ASSERT_NE(r.roll.item, GACHA_ALBUM_ITEM);
    EXPECT_EQ(game->itemUnlockedCount, 2);
    EXPECT_EQ(storedInt(ITEM_UNLOCKED_KEY), 2);
}

TEST_F(GachaDrawTest, TheAlbumCountNeverPassesFiftySix) {
    // A count that already reads full (a save that disagrees with itself) stays full.
    game->unlockedAlbumCount = ALBUM_COUNT;
    seedForRoll(GACHA_ALBUM_ITEM);
    // Pictures are still locked here, so the draw does award one; only the counter is held at its
    // limit.
    ASSERT_GE(drawGachaItem(*game).roll.picture, 0);
    EXPECT_EQ(game->unlockedAlbumCount, ALBUM_COUNT);
    EXPECT_EQ(storedInt(UNLOCKED_ALBUM_COUNT_KEY), ALBUM_COUNT);
}

// --- How often -----------------------------------------------------------------------------------

struct Rates {
    std::array<int, ITEM_COUNT> items{};
    std::array<int, GACHA_PICTURE_COUNT> pictures{};
    int pictureCount = 0;
};

// The game is const, so rolling awards nothing: levels and locked pictures stay the same for the
// whole sample, and the shares describe that single state.
Rates rollMany(const Game& game, uint32_t seed) {
    engine::Random::seed(seed);
    Rates rates;
    for (int i = 0; i < kRollSamples; ++i) {
        const GachaRoll r = rollGachaItem(game);
        ++rates.items[r.item];
        if (r.picture >= 0) {
            // Pictures are numbered from GACHA_FIRST_PICTURE, so the offset is taken off to index
            // the array. A roll without a picture carries -1 and is skipped above.
            ++rates.pictures[r.picture - GACHA_FIRST_PICTURE];
            ++rates.pictureCount;
        }
    }
    return rates;
}

// Multiplying by 100.0 first makes the division a floating-point one; 10,000 of 220,000 gives
// about 4.55 rather than 0.
double points(int count, int total) { return 100.0 * count / total; }

TEST_F(GachaDrawTest, EveryItemComesUpEvenlyAndEveryLockedPictureAlike) {
    const Rates rates = rollMany(*game, 20240413);
    for (int i = 0; i < ITEM_COUNT; ++i)
        EXPECT_NEAR(points(rates.items[i], kRollSamples), 100.0 / 22, 0.25) << "item " << i;
    // Picture shares are taken of the picture rolls alone, so there must be at least one to divide
    // by. There are only about 10,000 of them, hence the wider band below.
    ASSERT_GT(rates.pictureCount, 0);
    for (int k = 0; k < GACHA_PICTURE_COUNT; ++k)
        EXPECT_NEAR(points(rates.pictures[k], rates.pictureCount), 100.0 / 13, 0.5) << "picture " << k;
}

TEST_F(GachaDrawTest, OnlyTheLockedPicturesComeUp) {
    // Pictures 0, 3, 6, 9 and 12 stay locked. These five should share the picture rolls at 20
    // percent each.
    for (int k = 0; k < GACHA_PICTURE_COUNT; ++k) game->albumUnlocked[GACHA_FIRST_PICTURE + k] = k % 3 != 0;
    const Rates rates = rollMany(*game, 7);
    for (int k = 0; k < GACHA_PICTURE_COUNT; ++k) {
        if (k % 3 != 0) {
            EXPECT_EQ(rates.pictures[k], 0) << "picture " << k;
        } else {
            EXPECT_NEAR(points(rates.pictures[k], rates.pictureCount), 100.0 / 5, 0.75) << "picture " << k;
        }
    }
}

TEST_F(GachaDrawTest, WithEveryPictureWonTwelveNeverComesUpAndItsShareGoesToItemsOneToTwentyOne) {
    game->itemLevel[GACHA_ALBUM_ITEM] = 13;
    unlockAllPictures();
    const Rates rates = rollMany(*game, 99);
    EXPECT_EQ(rates.items[GACHA_ALBUM_ITEM], 0);
    EXPECT_EQ(rates.pictureCount, 0);
    // Item 0 keeps its plain 1 in 22, because a second roll never gives it.
    EXPECT_NEAR(points(rates.items[0], kRollSamples), 100.0 / 22, 0.25);
    for (int i = 1; i < ITEM_COUNT; ++i) {
        if (i == GACHA_ALBUM_ITEM) continue;
        // Twelve's 1/22 is split among the 20 items left from 1 to 21. Each gets 1/22 + 1/22 ×
        // 1/20 = 21/440, about 4.77 percent.
        EXPECT_NEAR(points(rates.items[i], kRollSamples), 100.0 * 21 / 440, 0.25) << "item " << i;
    }
}

// --- Cut off at any moment -------------------------------------------------------------------------

constexpr int kKills = 50;
// Pays for 100,000 turns at ten each, so that a child is stopped by the kill and not by an empty
// purse.
constexpr int kStartDiamonds = 1000000;

// What a save holds after any number of whole turns.
void expectWholeTurns(const Game& game, int round) {
    // Once the first turn is made, one turn in the count cost nothing. After three turns the save
    // must be short by 10 × (3 - 1) = 20 diamonds; after none, by 0.
    const int freeTurns = game.firstGacha ? 0 : 1;
    EXPECT_EQ(kStartDiamonds - game.diamond, GACHA_PRICE * (game.gachaCount - freeTurns)) << "round " << round;
    int levels = 0, kinds = 0, pictures = 0;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        levels += game.itemLevel[i];
        kinds += game.itemLevel[i] > 0 ? 1 : 0;
    }
    for (int k = 0; k < GACHA_PICTURE_COUNT; ++k) pictures += game.albumUnlocked[GACHA_FIRST_PICTURE + k] ? 1 : 0;
    // Each turn raises exactly one item by one level, so the levels add up to the number of turns.
    // A level saved without its count, or the reverse, breaks this.
    EXPECT_EQ(levels, game.gachaCount) << "round " << round;
    EXPECT_EQ(game.itemUnlockedCount, kinds) << "round " << round;
    // Every level of the album item came with one picture, and the starting save has neither.
    EXPECT_EQ(game.itemLevel[GACHA_ALBUM_ITEM], pictures) << "round " << round;
    // The recruited characters are raised together.
    EXPECT_EQ(game.charLevel[0], game.charLevel[5]) << "round " << round;
}

// The child: the game over the real store, turning until it is killed; each finished turn is
// reported through the pipe.
[[noreturn]] void turnUntilKilled(const std::string& folder, uint32_t seed, int ackFd) {
    // The parent's in-memory store is let go of without being closed: it belongs to the parent.
    engine::SettingsStore::installShared(engine::SettingsStore::open(folder + "/" + engine::SettingsStore::kFileName))
        .release();
    // The singletons carried over by the fork belong to the parent's state. They are rebuilt after
    // the new store is installed, so the game starts from the file.
    Game::resetInstance();
    DataManager::resetInstance();
    Game* game = Game::getInstance();
    game->readData();
    game->updateGameValue();
    engine::Random::seed(seed);
    for (;;) {
        // Leaves with _exit so that the forked copy runs none of the parent's exit handlers or
        // test reporting. The parent expects death by signal, so either exit code fails the round.
        if (!drawGachaItem(*game).made) _exit(3);
        const int count = game->gachaCount;
        // Sent only after the draw has returned, since the parent takes a reported count as a turn
        // that must be on disk.
        if (write(ackFd, &count, sizeof count) != sizeof count) _exit(4);
    }
}

TEST_F(GachaDrawTest, ATurnCutOffAtAnyMomentIsOnDiskWholeOrNotAtAll) {
    testsupport::TempDir dir;
    const std::string path = dir.file(engine::SettingsStore::kFileName);
    // The save to start from: many diamonds and two recruited characters.
    {
        auto store = engine::SettingsStore::open(path);
        auto old = engine::SettingsStore::installShared(std::move(store));
        DataManager::resetInstance();
        auto* data = DataManager::getInstance();
        data->saveData(DIAMOND_KEY, kStartDiamonds, true);
        data->saveData(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 1, true);
        data->saveData(indexedKey(CHAR_LEVEL_KEY, 5).c_str(), 1, true);
        // Puts the fixture's store back. The file store handed back in exchange is dropped at
        // once, before any child opens the same file.
        engine::SettingsStore::installShared(std::move(old));
        DataManager::resetInstance();
    }
    std::mt19937 rng(20240413);
    int lastCount = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The kill falls after a random number of finished turns plus up to two milliseconds, so
        // it can land at different points inside a turn. This generator has its own fixed seed,
        // apart from the game's.
        const int target = std::uniform_int_distribution<int>(0, 25)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 2000)(rng);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            turnUntilKilled(dir.path(), static_cast<uint32_t>(round + 1), fds[1]);
        }
        // The parent must give up its copy of the write end. Otherwise the pipe would never report
        // its end after the child dies, and the reading loop below would wait forever.
        close(fds[1]);
        int seen = 0, count = 0;
        while (seen < target && read(fds[0], &count, sizeof count) == sizeof count) ++seen;
        ASSERT_EQ(seen, target) << "the child stopped early in round " << round;
        usleep(static_cast<useconds_t>(extraMicros));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the file or the pipe while
        // they are being read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // A round may bring no further report, and the turns found on disk in the round before
        // must still be there. Reports left in the pipe outlive the child and raise this figure.
        int acknowledged = lastCount;
        while (read(fds[0], &count, sizeof count) == sizeof count) acknowledged = count;
        close(fds[0]);

        // The save as the next start reads it.
        auto old = engine::SettingsStore::installShared(engine::SettingsStore::open(path));
        rebuildGame();
        Game* after = Game::getInstance();
        after->readData();
        // At least, not exactly: the kill can come after a turn is saved but before it is
        // reported, so 40 reported and 41 on disk is correct.
        EXPECT_GE(after->gachaCount, acknowledged) << "every reported turn is on disk, round " << round;
        expectWholeTurns(*after, round);
        // Taken from the disk because the next child carries on from this save, not from the last
        // report.
        lastCount = after->gachaCount;
        rebuildGame();
        engine::SettingsStore::installShared(std::move(old));
    }
    // Targets average about 12 turns a round, so 50 rounds should go far beyond 50 turns. A save
    // that kept falling back to its start would not.
    EXPECT_GT(lastCount, kKills) << "the turns went on across the kills";
}

}  // namespace
