// The quest model on small quest lists written for each test: reading the list (short, long,
// malformed, missing), rooms and maps from the tags, unlocking by quest day, each quest type's
// condition and progress text, the one pass over the list, the day change, the reset, the
// notice and the saved flags. And the real list, as shipped.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "rewards/QuestManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

using Entry = std::array<std::string, 12>;

// A quest of the list: number, appear day, tag, type, requirement, target; a coin reward, a
// counter, kept after a reset unless `kept` says otherwise.
Entry quest(int number, int day, const std::string& tag, int type, const std::string& requirement = "1",
            const std::string& target = "", const std::string& kept = "1", const std::string& counter = "1") {
    // The array order is the list's field order, not this function's parameter order: the counter
    // switch is the last parameter but the fourth field, before the type. A wrong order would
    // still compile, since every field is a string.
    return {std::to_string(number), std::to_string(day), tag, counter, std::to_string(type), requirement, target,
            "reward_coin", "0", "0.5", "", kept};
}

// Each field is written as a quoted string with no escaping, so test values must hold no quotes or
// backslashes. The text ends in "]}", which the test of malformed entries relies on to insert more
// entries.
std::string listText(const std::vector<Entry>& entries) {
    std::string text = "{\"QUEST_DATA\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        text += i ? ",[" : "[";
        for (size_t f = 0; f < entries[i].size(); ++f) text += (f ? ",\"" : "\"") + entries[i][f] + "\"";
        text += "]";
    }
    return text + "]}";
}

// Each test writes its list, sets whatever the save should already hold, and then calls build(),
// because the model reads both while it is constructed. The tests drive the model with counters in
// Game and with the fixture's clock.
class QuestModelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = Game::getInstance();
    }
    // The list the next model reads.
    void useText(const std::string& text) {
        // The file takes the name the model asks for, and the temporary folder becomes the only
        // asset root, so the shipped list cannot be picked up instead. A test that never calls
        // this reads the shipped list.
        testsupport::writeFile(folder.file(QuestManager::kDataFile), text);
        engine::FileUtils::getInstance()->setAssetRoots({folder.path()});
    }
    void useList(const std::vector<Entry>& entries) { useText(listText(entries)); }
    // The caller owns the model, and the game does not know of it. A test of code that goes
    // through game->questManager has to hand it over.
    std::unique_ptr<QuestManager> build() { return std::make_unique<QuestManager>(); }
    void save(const char* key, int value) { DataManager::getInstance()->saveData(key, value, true); }
    // The index is the quest's position in the list from 0, not its number. A key that was never
    // written also reads as false.
    bool storedFlag(const char* key, int index) {
        return DataManager::getInstance()->loadData(indexedKey(key, index).c_str(), false, true);
    }
    void nextCalendarDay() { clock->advance(86400); }
    // An empty save and a fresh game, for the next case of a table.
    void startOver() {
        // The store is replaced before the restart, so the new game starts from the empty one. The
        // old Game pointer is stale after restartGame() and has to be fetched again.
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        restartGame();
        game = Game::getInstance();
    }

    testsupport::TempDir folder;
    // Not owned. It must be fetched again after each restartGame().
    Game* game = nullptr;
};

// --- Reading the list ------------------------------------------------------------------------------

TEST_F(QuestModelTest, AShortListIsReadAsItIsAndALongOneStopsAt33) {
    // 33 entries sit exactly on the limit and 40 go past it, so both sides of the cut are covered.
    struct Case { int entries; int loaded; };
    for (const Case c : {Case{1, 1}, Case{5, 5}, Case{33, 33}, Case{40, 33}}) {
        std::vector<Entry> entries;
        for (int i = 1; i <= c.entries; ++i) entries.push_back(quest(i, 0, "00_1", 0));
        useList(entries);
        auto model = build();
        EXPECT_EQ(model->getQuestAmount(), c.loaded) << c.entries;
        EXPECT_EQ(static_cast<int>(model->getQuests().size()), c.loaded) << c.entries;
        // The numbers run from 1 without gaps, so the last one equals the loaded count. With 40
        // entries it is 33, which shows that the first 33 are kept and not the last.
        EXPECT_EQ(model->getQuests().back().number, c.loaded) << c.entries;
    }
}

TEST_F(QuestModelTest, MalformedEntriesAreLeftOutAndTheOthersKeepTheirOrder) {
    std::string text = listText({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0)});
    // Two characters before the end is just inside the bracket that closes the array. The
    // additions are a string in place of an entry, quest 3 with 11 fields instead of 12, quest 4
    // with its type as a bare number instead of a string, and a well-formed quest 5.
    text.insert(text.size() - 2,
                ",\"not a quest\", [\"3\",\"0\",\"00_1\",\"1\",\"0\",\"1\",\"\",\"x\",\"0\",\"1\",\"\"],"
                "[\"4\",\"0\",\"00_1\",\"1\",0,\"1\",\"\",\"x\",\"0\",\"1\",\"\",\"1\"],"
                "[\"5\",\"0\",\"00_1\",\"1\",\"0\",\"1\",\"\",\"x\",\"0\",\"1\",\"\",\"1\"]");
    useText(text);
    auto model = build();
    std::vector<int> numbers;
    for (const Quest& q : model->getQuests()) numbers.push_back(q.number);
    // Quest 5 follows the bad entries and is still read, so a bad entry is skipped and does not
    // end the reading.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5}));
}

TEST_F(QuestModelTest, AListThatCannotBeReadLeavesAnEmptyModelThatAnswersNothing) {
    // In turn: an empty file, text that is no JSON, a root of the wrong kind, a missing key, a key
    // that holds an object, an empty array, and an array whose one entry is malformed.
    const char* kTexts[] = {"", "not json", "[]", "{}", "{\"QUEST_DATA\": {}}", "{\"QUEST_DATA\": []}",
                            "{\"QUEST_DATA\": [[1, 2]]}"};
    for (const char* text : kTexts) {
        useText(text);
        auto model = build();
        EXPECT_EQ(model->getQuestAmount(), 0) << text;
        EXPECT_EQ(model->getQuestByNumber(1), nullptr) << text;
        EXPECT_EQ(model->getTotalQuestRoom(), 0) << text;
        EXPECT_EQ(model->getRoomCount(), 0) << text;
        EXPECT_FALSE(model->isQuestCompleted(1)) << text;
        EXPECT_FALSE(model->isQuestRoomUnlocked(1)) << text;
        EXPECT_EQ(model->getQuestAmountByMap(1), 0) << text;
        EXPECT_EQ(model->getHighestUnlockedRoom(), 0) << text;
        EXPECT_FALSE(model->canBeReset()) << text;
        EXPECT_FALSE(model->haveNotice()) << text;
        EXPECT_EQ(model->getQuestCounterText(1), "") << text;
        // The second tower and a later date are enough to move the quest day when there are
        // quests, so a quest day of 0 here is due to the empty list.
        game->curTower = 1;
        nextCalendarDay();
        model->nextDay();
        EXPECT_EQ(model->getQuestDay(), 0) << text;
        // Back to the first tower, so that the next text's model is built under the same
        // conditions as this one.
        game->curTower = 0;
    }
}

// --- Rooms and maps --------------------------------------------------------------------------------

TEST_F(QuestModelTest, RoomsAreRunsOfEqualTagsAndMapsRunsOfTheirFirstPart) {
    // Tags are grouped in list order: 00_1 twice is room 1, 00_2 room 2, 01_1 three times room 3
    // and 01_2 room 4. The part before the underscore gives the maps: 00 for quests 1 to 3 and 01
    // for quests 4 to 7.
    useList({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0), quest(3, 1, "00_2", 0), quest(4, 2, "01_1", 0),
             quest(5, 2, "01_1", 0), quest(6, 2, "01_1", 0), quest(7, 3, "01_2", 0)});
    auto model = build();
    EXPECT_EQ(model->getRoomCount(), 4);
    EXPECT_EQ(model->getMapCount(), 2);
    // Four rooms but a total of 2: the figure follows the maps here, not the rooms. The shipped
    // list likewise gives 2 with its ten rooms.
    EXPECT_EQ(model->getTotalQuestRoom(), 2);
    struct Room { int room; int amount; int page; const char* tag; };
    // Rooms count from 1 but pages from 0, so a room on map 2 is on page 1.
    for (const Room r : {Room{1, 2, 0, "00_1"}, Room{2, 1, 0, "00_2"}, Room{3, 3, 1, "01_1"}, Room{4, 1, 1, "01_2"}}) {
        EXPECT_EQ(model->getQuestAmountByRoom(r.room), r.amount) << r.room;
        EXPECT_EQ(model->getRoomPage(r.room), r.page) << r.room;
        EXPECT_EQ(model->getRoomByTag(r.tag), r.room) << r.tag;
    }
    // One pair for each quest in list order, the room first and then the map.
    const std::vector<std::pair<int, int>> roomAndMap = {{1, 1}, {1, 1}, {2, 1}, {3, 2}, {3, 2}, {3, 2}, {4, 2}};
    for (size_t i = 0; i < roomAndMap.size(); ++i) {
        EXPECT_EQ(model->getQuests()[i].roomNumber, roomAndMap[i].first) << i;
        EXPECT_EQ(model->getQuests()[i].mapNumber, roomAndMap[i].second) << i;
    }
    EXPECT_EQ(model->getQuestAmountByMap(1), 3);
    EXPECT_EQ(model->getQuestAmountByMap(2), 4);
    EXPECT_EQ(model->getQuestDataByTag("01_1").size(), 3u);
    EXPECT_TRUE(model->getQuestDataByTag("02_1").empty());
    // Rooms and maps that do not exist: a missing slot of a short map, or beyond the list.
    EXPECT_EQ(model->getRoomByTag("00_3"), 0);
    // Room 0 is what an unknown tag yields, and it answers as a locked, empty room, so the result
    // of getRoomByTag() can be passed on without a check.
    for (int room : {-1, 0, 5, 99}) {
        EXPECT_FALSE(model->isQuestRoomUnlocked(room)) << room;
        EXPECT_EQ(model->getQuestAmountByRoom(room), 0) << room;
        EXPECT_EQ(model->getQuestCompletenessByRoom(room), 0) << room;
    }
    for (int map : {0, 3}) {
        EXPECT_EQ(model->getQuestAmountByMap(map), 0) << map;
        EXPECT_EQ(model->getQuestCompletenessByMap(map), 0) << map;
    }
    // No quest day is saved, so it is 0: room 1 holds quests of day 0, while room 2's only quest
    // appears on day 1.
    EXPECT_TRUE(model->isQuestRoomUnlocked(1));
    EXPECT_FALSE(model->isQuestRoomUnlocked(2));
    EXPECT_EQ(model->getHighestUnlockedRoom(), 1);
}

TEST_F(QuestModelTest, TheQuestDayUnlocksQuestsInOrderUpToTheFirstLaterOne) {
    useList({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0), quest(3, 1, "00_2", 0), quest(4, 3, "00_2", 0),
             quest(5, 2, "00_3", 0)});
    // Saved before build(), since the model takes its quest day from the save when it is
    // constructed.
    save(QUEST_DAY_KEY, 1);
    auto model = build();
    std::vector<bool> unlocked;
    for (const Quest& q : model->getQuests()) unlocked.push_back(q.unlocked);
    // The fifth appears on day 2, but the fourth (day 3) stops the walk.
    EXPECT_EQ(unlocked, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(model->isAllQuestUnlocked());
}

// --- Conditions and progress ---------------------------------------------------------------------------

TEST_F(QuestModelTest, EachTypeCompletesAtItsRequirementAndShowsItsProgressBefore) {
    struct Case {
        int type;
        int requirement;
        std::string target;
        std::function<void(Game&, int)> set;
        std::string shownBefore;  // the progress text one short
    };
    // Sets the first n items to level 1 and clears the rest, so exactly n kinds are owned whatever
    // was set before.
    auto items = [](Game& g, int n) {
        for (int i = 0; i < ITEM_COUNT; ++i) g.itemLevel[i] = i < n ? 1 : 0;
    };
    // The targets are indexes from 0 into the game's tables. Types 4, 14 and 19 show no figure
    // although their counter is switched on, and types 5 and 10 show a level. Types 2, 3, 13, 15,
    // 20 and 22 need other setups and have tests of their own.
    const Case cases[] = {
        {0, 200, "", [](Game& g, int v) { g.questKillMonsterCount = v; }, "(199)"},
        {1, 100, "", [](Game& g, int v) { g.questTapHeroCount = v; }, "(99)"},
        {4, 10, "3", [](Game& g, int v) { g.charLevel[3] = v; }, ""},
        {5, 3, "1", [](Game& g, int v) { g.trainLevel[1] = v; }, "(Lv.2)"},
        {6, 2, "", [](Game& g, int v) { g.questLoginBonusCount = v; }, "(1)"},
        {7, 3, "", [](Game& g, int v) { g.questUseSummonCount = v; }, "(2)"},
        {8, 3, "", [](Game& g, int v) { g.questShowVideoCount = v; }, "(2)"},
        {9, 1, "", [](Game& g, int v) { g.resetCount = v; }, "(0)"},
        {10, 2, "4", [](Game& g, int v) { g.itemLevel[4] = v; }, "(Lv.1)"},
        {11, 5, "", [](Game& g, int v) { g.questGetItemCount = v; }, "(4)"},
        {12, 10, "39", [](Game& g, int v) { g.charLevel[39] = v; }, "(9)"},
        {14, 5, "", items, ""},
        {16, 2, "", [](Game& g, int v) { g.questReceiveVillagersGiftCount = v; }, "(1)"},
        {17, 10, "", [](Game& g, int v) { for (int k = 0; k < ACHI_COUNT; ++k) g.achiRewardGot[k] = k < v; }, "(9)"},
        {18, 30, "", [](Game& g, int v) { g.questKillChestMonsterCount = v; }, "(29)"},
        {19, 15, "", items, ""},
        {21, 12, "", [](Game& g, int v) { g.questMaxHeroOnScreenCount = v; }, "(11)"},
    };
    for (const Case& c : cases) {
        // A completed quest stays completed and its flag is saved, so without an empty save the
        // second case would find quest 1 already done.
        startOver();
        useList({quest(1, 0, "00_1", c.type, std::to_string(c.requirement), c.target)});
        auto model = build();
        // One short and then exact: for type 0 that is 199 and then 200, so both a compare that
        // passes too early and one that asks for more than the requirement would fail.
        c.set(*game, c.requirement - 1);
        model->update(1.0f / 60);
        EXPECT_FALSE(model->isQuestCompleted(1)) << "type " << c.type;
        EXPECT_EQ(model->getQuestCounterText(1), c.shownBefore) << "type " << c.type;
        c.set(*game, c.requirement);
        model->update(1.0f / 60);
        EXPECT_TRUE(model->isQuestCompleted(1)) << "type " << c.type;
        EXPECT_EQ(model->getQuestCounterText(1), "") << "a completed quest shows no progress, type " << c.type;
    }
}

TEST_F(QuestModelTest, SixtyFourBitCountersCompareBeyondTheRangeOfInt) {
    useList({quest(1, 0, "00_1", 0, "2147483647"), quest(2, 0, "00_1", 18, "2147483647")});
    auto model = build();
    // The low 32 bits of 2^32 are all zero, so a counter cut to int would read 0 and miss the
    // requirement. The -1 covers the other direction: compared as unsigned it would be huge and
    // pass.
    game->questKillMonsterCount = int64_t{1} << 32;
    game->questKillChestMonsterCount = -1;
    model->update(0);
    EXPECT_TRUE(model->isQuestCompleted(1));
    EXPECT_FALSE(model->isQuestCompleted(2)) << "the compare is signed";
    EXPECT_EQ(model->getQuestCounterText(2), "(-1)");
}

TEST_F(QuestModelTest, TheVideoCoinQuestReadsItsRequirementAsABigNumber) {
    // 3 000 000 000 is beyond a 32-bit requirement.
    useList({quest(1, 0, "00_1", 13, "3000000000")});
    auto model = build();
    // One below the requirement. Wrapped to 32 bits, 3000000000 would become -1294967296, and this
    // amount would already complete the quest.
    game->questMaxVideoCoin = TrillionNumber(std::string_view("2999999999"));
    model->update(0);
    EXPECT_FALSE(model->isQuestCompleted(1));
    EXPECT_EQ(model->getQuestCounterText(1), "(" + game->questMaxVideoCoin.toUnitString(2) + ")");
    game->questMaxVideoCoin = TrillionNumber(std::string_view("3000000000"));
    model->update(0);
    EXPECT_TRUE(model->isQuestCompleted(1));
}

TEST_F(QuestModelTest, TheTowerQuestCompletesOnlyInItsOwnTower) {
    struct Case { int tower; bool completes; };
    // Towers count from 0 in the game but from 1 in the list, so requirement 2 means curTower 1.
    // Towers 2 and 5 do not complete it either: the match is exact, not "at least".
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{5, false}}) {
        startOver();
        useList({quest(1, 0, "00_1", 15, "2")});
        game->curTower = c.tower;
        // The tower is set before the build, and no update() follows: the constructor already
        // checks the conditions.
        auto model = build();
        EXPECT_EQ(model->isQuestCompleted(1), c.completes) << "tower " << c.tower;
        EXPECT_EQ(model->getQuestCounterText(1), "") << "no figure, tower " << c.tower;
    }
}

TEST_F(QuestModelTest, SomeQuestsNeverComplete) {
    // Types 20 and 22 (and types beyond the list); a target outside its table.
    useList({quest(1, 0, "00_1", 20, "0"), quest(2, 0, "00_1", 22, "-5"), quest(3, 0, "00_1", 23, "0"),
             quest(4, 0, "00_1", 4, "0", "40"), quest(5, 0, "00_1", 5, "0", "14"), quest(6, 0, "00_1", 10, "0", "22"),
             quest(7, 0, "00_1", 12, "0", "-1"), quest(8, 0, "00_1", 10, "0", "x")});
    for (int& level : game->itemLevel) level = 50;
    auto model = build();
    model->update(0);
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(model->isQuestCompleted(n)) << "quest " << n;
    // The two kinds of failure read differently: types 20 and 22 show a count of 0, while a target
    // outside its table gives no text at all.
    EXPECT_EQ(model->getQuestCounterText(1), "(0)");
    EXPECT_EQ(model->getQuestCounterText(2), "(0)");
    EXPECT_EQ(model->getQuestCounterText(5), "");
    EXPECT_EQ(model->getQuestCounterText(6), "");
    EXPECT_EQ(model->getQuestCounterText(7), "");
    EXPECT_TRUE(model->isQuestCompleted(8)) << "an unreadable target is item 0";
}

TEST_F(QuestModelTest, ARoomQuestCompletesInTheSamePassAsTheOthersOfItsRoom) {
    // A room of four: three quests and the one that asks for the other three.
    useList({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0), quest(3, 0, "00_1", 1), quest(4, 0, "00_1", 2),
             quest(5, 0, "00_2", 3)});
    auto model = build();
    // The 3 comes from the room, its four quests less this one, and not from the requirement
    // field, which is 1 here.
    EXPECT_EQ(model->getQuestCounterText(4), "(0/3)");
    // Quests 1 and 2 both ask for one kill, so a single count completes the two and leaves only
    // quest 3 open.
    game->questKillMonsterCount = 1;
    model->checkQuestCompleteness();
    EXPECT_FALSE(model->isQuestCompleted(4));
    EXPECT_EQ(model->getQuestCounterText(4), "(2/3)");
    EXPECT_EQ(model->getQuestCompletenessByRoom(1), 2);
    game->questTapHeroCount = 1;
    // In list order, quest 3 completes first, quest 4 then finds 3 of 3, and quest 5 finds the
    // four others of its map done. A room or map quest placed before those it counts would not be
    // covered by this list.
    model->checkQuestCompleteness();
    EXPECT_TRUE(model->isQuestCompleted(3));
    EXPECT_TRUE(model->isQuestCompleted(4)) << "in the same pass as quest 3";
    // The map quest needs four of its map's five: done in the same pass too.
    EXPECT_TRUE(model->isQuestCompleted(5));
    // Position 3 is quest 4. The check itself has stored the flag; nothing here calls saveData().
    EXPECT_TRUE(storedFlag(QUEST_COMPLETED_KEY, 3));
}

TEST_F(QuestModelTest, ARoomQuestShowsItsProgressWithoutACounterAndOthersDoNot) {
    // The last argument switches the counter off. It hides the progress of type 0, but a room
    // quest ignores it: two quests in the room less itself give "(0/1)".
    useList({quest(1, 0, "00_1", 0, "5", "", "1", "0"), quest(2, 0, "00_1", 2, "0", "", "1", "0")});
    auto model = build();
    game->questKillMonsterCount = 3;
    EXPECT_EQ(model->getQuestCounterText(1), "");
    EXPECT_EQ(model->getQuestCounterText(2), "(0/1)");
    EXPECT_EQ(model->getQuestCounterText(99), "");
}

TEST_F(QuestModelTest, ACompletedQuestStaysCompletedWhenItsCounterGoesBackToZero) {
    useList({quest(1, 0, "00_1", 0, "10")});
    auto model = build();
    game->questKillMonsterCount = 10;
    model->update(0);
    ASSERT_TRUE(model->isQuestCompleted(1));
    game->questKillMonsterCount = 0;
    model->update(0);
    EXPECT_TRUE(model->isQuestCompleted(1));
    // The store stays as it is, unlike in startOver(), so the new model can only know of the
    // completion from the save.
    restartGame();
    game = Game::getInstance();
    EXPECT_TRUE(build()->isQuestCompleted(1));
}

// --- The day change ------------------------------------------------------------------------------------

TEST_F(QuestModelTest, TheQuestDayMovesOnlyOnALaterDayOnceQuestsAreOpen) {
    struct Case {
        const char* what;
        int days;       // calendar days after the first day
        int tower, resets;
        int questDay;   // after nextDay
    };
    // Two conditions must hold together: the date has moved on, and the player is past the first
    // tower or has reset at least once. Each of the first two rows lacks one of them.
    const Case cases[] = {
        {"the first day, even past the first tower", 0, 1, 0, 0},
        {"a new day in the first tower with no reset", 1, 0, 0, 0},
        {"a new day in the second tower", 1, 1, 0, 1},
        {"a new day after a reset", 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        startOver();
        // Earlier cases have moved the clock, so each one starts again from the same mid-morning
        // time, well away from midnight.
        setLocalTime(2024, 4, 13, 10, 0);
        // With requirements of 999 no quest completes and no reward waits, so a notice below can
        // only come from newly unlocked quests.
        useList({quest(1, 0, "00_1", 0, "999"), quest(2, 1, "00_1", 0, "999"), quest(3, 2, "00_2", 0, "999")});
        auto model = build();
        // Marks the quests of day 0 as seen. Otherwise the checks below could not tell whether
        // nextDay() cleared the mark.
        ASSERT_TRUE(model->checkedNewQuest()) << c.what;
        for (int d = 0; d < c.days; ++d) nextCalendarDay();
        game->curTower = c.tower;
        game->resetCount = c.resets;
        model->nextDay();
        EXPECT_EQ(model->getQuestDay(), c.questDay) << c.what;
        EXPECT_EQ(model->getQuests()[1].unlocked, c.questDay >= 1) << c.what;
        EXPECT_EQ(model->isNewQuestChecked(), c.questDay == 0) << c.what;
        EXPECT_EQ(model->haveNotice(), c.questDay >= 1) << c.what;
        EXPECT_EQ(DataManager::getInstance()->loadData(QUEST_DAY_KEY, 0, true), c.questDay) << c.what;
    }
}

TEST_F(QuestModelTest, TheQuestDayStopsOnceTheLastQuestIsOut) {
    useList({quest(1, 0, "00_1", 0, "9"), quest(2, 1, "00_1", 0, "9"), quest(3, 2, "00_2", 0, "9")});
    auto model = build();
    game->curTower = 1;
    // Four date changes against a last quest that appears on day 2: the third and fourth must
    // leave the quest day alone.
    for (int d = 1; d <= 4; ++d) {
        nextCalendarDay();
        model->nextDay();
    }
    EXPECT_EQ(model->getQuestDay(), 2);
    EXPECT_TRUE(model->isAllQuestUnlocked());
}

// --- Reset --------------------------------------------------------------------------------------------------

TEST_F(QuestModelTest, AResetKeepsTheMarkedQuestsAndTheirDaysGoOnToTheLast) {
    // Kept after a reset: quests 1, 3 and 5, so the list of three does not hold a quest 3 at
    // its end; the day change must still reach quest 5.
    useList({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0, "1", "", "0"), quest(3, 1, "00_2", 0),
             quest(4, 1, "00_2", 0, "1", "", "0"), quest(5, 2, "01_1", 0)});
    auto model = build();
    EXPECT_EQ(model->getQuestAmount(), 5);
    // The game's flag is set before the call, because the model picks the kept quests by it. The
    // pairs passed to resetQuest() are saved along with the new list.
    game->questHasReseted = true;
    model->resetQuest({{QUEST_HAS_RESETED_KEY, "1"}});
    std::vector<int> numbers;
    for (const Quest& q : model->getQuests()) numbers.push_back(q.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(model->getQuestDay(), 0);
    // Still three rooms, as each keeps one quest: 1 in 00_1, 3 in 00_2 and 5 in 01_1.
    EXPECT_EQ(model->getRoomCount(), 3);
    EXPECT_EQ(model->getMapCount(), 2);
    EXPECT_EQ(model->getQuestByNumber(2), nullptr) << "a quest gone with the reset is not found";
    EXPECT_TRUE(DataManager::getInstance()->loadData(QUEST_HAS_RESETED_KEY, false, true));

    // Opens quests for a player in the first tower. With no reset counted, nextDay() would not
    // move the quest day.
    game->resetCount = 1;
    for (int d = 1; d <= 3; ++d) {
        nextCalendarDay();
        model->nextDay();
    }
    EXPECT_EQ(model->getQuestDay(), 2);
    EXPECT_TRUE(model->isAllQuestUnlocked());

    // A new start reads the kept list and its flags by their new positions.
    restartGame();
    game = Game::getInstance();
    // Set before the build, as the list depends on it. With all five quests read, the saved
    // positions would belong to others: position 1 is quest 3 in the kept list but quest 2 in the
    // full one.
    game->questHasReseted = true;
    auto again = build();
    EXPECT_EQ(again->getQuestAmount(), 3);
    EXPECT_EQ(again->getQuestDay(), 2);
    EXPECT_TRUE(again->isAllQuestUnlocked());
}

TEST_F(QuestModelTest, TheLineCanBeResetOnceEveryQuestIsUnlockedCompletedAndCollected) {
    // A requirement of 0 is met at once, so only the appear day of quest 2 holds the line back.
    useList({quest(1, 0, "00_1", 0, "0"), quest(2, 1, "00_1", 0, "0")});
    auto model = build();
    EXPECT_FALSE(model->canBeReset());
    EXPECT_TRUE(model->haveNotice()) << "a reward waits";
    for (const Quest& q : model->getQuests()) model->getQuestByNumber(q.number)->rewardReceived = q.completed;
    EXPECT_FALSE(model->canBeReset()) << "quest 2 is still locked";
    game->curTower = 1;
    nextCalendarDay();
    model->nextDay();
    // The check runs after the unlock, so quest 2 is complete before its reward is marked as
    // received.
    model->update(0);
    model->getQuestByNumber(2)->rewardReceived = true;
    EXPECT_TRUE(model->canBeReset());
    // The day change made the quests new again, which alone keeps the notice up now that nothing
    // is left to claim. This call clears it.
    EXPECT_TRUE(model->checkedNewQuest());
    EXPECT_FALSE(model->checkedNewQuest()) << "only the first call sets the flag";
    EXPECT_FALSE(model->haveNotice());
}

// --- Saving ------------------------------------------------------------------------------------------------

TEST_F(QuestModelTest, TheFlagsSurviveARestartByListPosition) {
    // Numbers 7 to 9 differ from positions 0 to 2, so flags stored by number would not be found
    // below.
    useList({quest(7, 0, "00_1", 0, "0"), quest(8, 0, "00_1", 0, "5"), quest(9, 4, "00_2", 0, "0")});
    auto model = build();
    model->getQuestByNumber(7)->rewardReceived = true;
    // The claim above changed only the model in memory. This is the one call between it and the
    // restart, so the reward flag reaches the store together with the mark for seen quests.
    model->checkedNewQuest();
    EXPECT_NE(DataManager::getInstance()->loadData(QUEST_SYSTEM_FIRST_DATE_KEY, -1L, true), -1);
    restartGame();
    game = Game::getInstance();
    auto again = build();
    const Quest& first = again->getQuests()[0];
    EXPECT_TRUE(first.completed && first.unlocked && first.rewardReceived);
    const Quest& second = again->getQuests()[1];
    EXPECT_TRUE(second.unlocked && !second.completed && !second.rewardReceived);
    EXPECT_FALSE(again->getQuests()[2].unlocked);
    EXPECT_TRUE(again->isNewQuestChecked());
    EXPECT_TRUE(storedFlag(QUEST_REWARD_RECEIVED_KEY, 0));
    EXPECT_FALSE(storedFlag(QUEST_UNLOCKED_KEY, 2));
}

TEST_F(QuestModelTest, SavingWritesEveryQuestsFlagsAndWhatComesWithThemTogether) {
    useList({quest(1, 0, "00_1", 0), quest(2, 0, "00_1", 0)});
    auto model = build();
    const QuestManager::SavedValues values = model->savedValues();
    // Three flags for each of the two quests, which is six, and two further values: eight in all.
    EXPECT_EQ(values.size(), 2u + 3 * 2);
    // Values passed in are written with the quest flags, so a reward and the claim that paid for
    // it can go into the same save.
    model->saveData({{KEY_SKIP_TICKET, "9"}});
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_SKIP_TICKET, 0, true), 9);
    EXPECT_FALSE(storedFlag(QUEST_COMPLETED_KEY, 1));
    EXPECT_TRUE(storedFlag(QUEST_UNLOCKED_KEY, 1));
}

TEST_F(QuestModelTest, TheSummaryLineCountsTheQuestDayAndTheClaims) {
    useList({quest(1, 0, "00_1", 0, "0"), quest(2, 0, "00_1", 0, "0")});
    // summaryMembers() is static and reads the game's own model, so here the model has to belong
    // to the game.
    game->questManager = build();
    // Both quests are complete but only this one is claimed, so a count of completed quests would
    // give 2 and not 1.
    game->questManager->getQuestByNumber(2)->rewardReceived = true;
    game->achiRewardGot[4] = game->achiRewardGot[9] = true;
    const auto members = QuestManager::summaryMembers();
    EXPECT_EQ(members, (std::vector<std::pair<std::string, std::string>>{
                           {"questDay", "0"}, {"questsClaimed", "1"}, {"achiClaimed", "2"}}));
}

// --- The shipped list -------------------------------------------------------------------------------------------

TEST_F(QuestModelTest, TheShippedListHas33QuestsInTenRoomsOnTwoMapsAnd24AfterAReset) {
    // No list is written first, so the model reads the shipped one.
    auto model = build();
    EXPECT_EQ(model->getQuestAmount(), 33);
    EXPECT_EQ(model->getRoomCount(), 10);
    EXPECT_EQ(model->getMapCount(), 2);
    EXPECT_EQ(model->getTotalQuestRoom(), 2);
    // With exactly 33 quests loaded, finding each number from 1 to 33 also rules out gaps and
    // duplicates.
    for (int n = 1; n <= 33; ++n) EXPECT_NE(model->getQuestByNumber(n), nullptr) << n;
    game->questHasReseted = true;
    model->resetQuest();
    EXPECT_EQ(model->getQuestAmount(), 24);
    // Nine quests go but all ten rooms stay, so each room must keep at least one quest marked as
    // kept. A change to those marks in the list can break this.
    EXPECT_EQ(model->getRoomCount(), 10);
    EXPECT_EQ(model->getTotalQuestRoom(), 2);
}

}  // namespace
