// The clear panel on the real main scene, headless: its reveal moment by moment, a tap that
// skips it, the first-clear bonus and its story, a close for every way the climb can move on,
// one close however often it is tapped, and a close stopped at every write.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/Battlefield.h"
#include "battle/Enemy.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "platform/LocaleManager.h"
#include "scenes/StoryScene.h"
#include "support/FaultyVfs.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"
#include "ui/ClearNode.h"
#include "ui/NotiBar.h"
#include "ui/SmartButton.h"

namespace {

// Compares whole strings, so an entry that only contains `call` is not counted. The tests that
// want exactly one scene or one event rely on this.
int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The tests share one order: saveClimb writes the store, launchIntoBattle starts the game from it,
// openPanel brings up the panel, and the test then waits or taps. A save made after the launch
// would come too late for the game to start from it.
class ClearPanelTest : public MainSceneTest {
protected:
    // A finished player in `tower` at `topFloor` with `lastBoss` bosses met, the boss's first
    // clear still to come or not.
    void saveClimb(int tower, int topFloor, int allRdTopFloor, int lastBoss, bool firstClear) {
        // Goes first, so that the values saved below have the last word over those of the finished
        // player.
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, tower);
        save(CURR_TOP_FLOOR_KEY, topFloor);
        save(ALL_RD_TOP_FLOOR_KEY, allRdTopFloor);
        save(LAST_BOSS_KEY, lastBoss);
        // For tower 0 this stores -1, so a row of the close cases can expect -1 to come back
        // untouched.
        save(LAST_TOWER_KEY, tower - 1);
        save(DIAMOND_KEY, 10);
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the row test reads back as
        // "1:02:".
        save(CURR_RD_TOTAL_PLAY_TIME_KEY, 3725LL);
        save(CURR_RD_TOTAL_COIN_KEY, std::string("1234567"));
        // Bosses count from 1 and the flags from 0: with lastBoss 5 the flag at index 4 takes
        // `firstClear`. All the others are set to false, so no other stage can pass for a first
        // clear.
        for (int i = 0; i < STAGE_COUNT; ++i)
            save(indexedKey(FIRST_CLEAR_STAGE_KEY, i).c_str(), i == lastBoss - 1 ? firstClear : false);
    }
    // The boss waits no more: the tap has fallen (or the last boss of all), and the frame builds
    // the panel.
    ClearNode* openPanel() {
        // Needs a launched battle, as it sets flags on the running game. The result is null if the
        // frame built no panel, which the tests that check for it report at once.
        game->gameClear = true;
        game->bossFocus = true;
        runFrames(1);
        return scene->getClearNode();
    }
    // The fallback of -1 keeps a key that was never written apart from a saved 0 or false.
    int savedInt(const char* key) const { return DataManager::getInstance()->loadData(key, -1, true); }
    int savedInt(const std::string& key) const { return savedInt(key.c_str()); }
};

// --- The reveal ----------------------------------------------------------------------------------

TEST_F(ClearPanelTest, TheResultsComeRowByRowOnOneClock) {
    // Floor 10 with one boss met and its flag still true makes this a first clear, without which
    // the badge would have no moment to appear.
    saveClimb(0, 10, 10, 1, true);
    launchIntoBattle();
    ClearNode* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Game::SCREEN_CENTER);
    EXPECT_EQ(panel->getLocalZOrder(), 10000);
    struct Moment {
        float at;
        int rowsShown;  // title and value labels shown, in order: place, boss, time, coins
        bool title, badge, close;
    };
    // Each moment lies a little off a whole second, so a step that falls on the second is clearly
    // past or clearly still to come. Labels follow one per second from 4.1 s to 11.1 s, then the
    // badge by 13.1 s and the close by 14.1 s.
    constexpr Moment kMoments[] = {{0.9f, 0, false, false, false}, {1.6f, 0, false, false, false},
                                   {2.6f, 0, true, false, false},  {4.1f, 1, true, false, false},
                                   {5.1f, 2, true, false, false},  {6.1f, 3, true, false, false},
                                   {7.1f, 4, true, false, false},  {8.1f, 5, true, false, false},
                                   {9.1f, 6, true, false, false},  {10.1f, 7, true, false, false},
                                   {11.1f, 8, true, false, false}, {13.1f, 8, true, true, false},
                                   {14.1f, 8, true, true, true}};
    float now = 0;
    for (const Moment& m : kMoments) {
        // Runs only the difference to the last moment, such as 0.7 s from 0.9 to 1.6, so the whole
        // table is checked on one panel without restarting its reveal.
        runSeconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
        // At 0.9 s a steady one-second fade stands near 229 of 255, well inside the two bounds.
        // The result panel must still have no size at all.
        if (m.at < 1) {
            EXPECT_GT(panel->getClearPicture()->getOpacity(), 150);
            EXPECT_LT(panel->getClearPicture()->getOpacity(), 255) << "the picture fades in over a second";
            EXPECT_EQ(panel->getResultPanel()->getScale(), 0);
        } else {
            EXPECT_EQ(panel->getClearPicture()->getOpacity(), 255);
            EXPECT_GT(panel->getResultPanel()->getScale(), 0);
        }
        EXPECT_EQ(panel->getTitleLabel()->isVisible(), m.title);
        for (int label = 0; label < 8; ++label) {
            // Even labels are titles and odd ones values, two to a row. With rowsShown 3 the title
            // and value of row 0 and the title of row 1 are visible, and label 3, the value of row
            // 1, is not.
            const auto* node = label % 2 ? panel->getRowValue(label / 2) : panel->getRowTitle(label / 2);
            EXPECT_EQ(node->isVisible(), label < m.rowsShown) << "row label " << label;
        }
        EXPECT_EQ(panel->getFirstClearBadge()->isVisible(), m.badge);
        EXPECT_EQ(panel->getCloseButton()->isVisible(), m.close);
        // The share button is judged by its scale, not its visible flag, because it appears by
        // popping in from nothing.
        EXPECT_EQ(panel->getShareButton()->getScale() > 0, m.close);
    }
}

TEST_F(ClearPanelTest, TheRowsTellThePlaceTheBossTheTimeAndTheCoins) {
    saveClimb(0, 10, 10, 1, true);
    launchIntoBattle();
    ClearNode* panel = openPanel();
    auto* locale = LocaleManager::getInstance();
    auto entry = [locale](const char* key, int i) { return locale->getString(key, std::vector<int>{i}, ""); };
    EXPECT_EQ(panel->getTitleLabel()->getString(),
              fillText(locale->getString("CLEAR_TITLE"), {entry("CHAR_NAME", 0)}));
    EXPECT_EQ(panel->getRowValue(0)->getString(), entry("TOWER_NAME", 0) + "\n" + entry("BOSS_BG_NAME", 0));
    EXPECT_EQ(panel->getRowValue(1)->getString(), entry("ALBUM_CHAR_TITLE", 1) + "\n" + entry("ALBUM_CHAR_NAME_CN", 1));
    // Only the first five characters are compared, so the seconds may differ from the saved 5
    // without failing the test.
    EXPECT_EQ(panel->getRowValue(2)->getString().substr(0, 5), "1:02:") << "hours, minutes and seconds";
    EXPECT_EQ(panel->getRowValue(3)->getString(),
              game->curRdTotalCoin.toUnitString(2) + locale->getString("MONEY_UNIT_NAME"));
    EXPECT_EQ(panel->getBadgeLabel()->getString(), "5");
}

TEST_F(ClearPanelTest, ATapDuringTheRevealShowsEverythingAtOnceAndTheCloseComesOnce) {
    saveClimb(0, 10, 10, 1, true);
    launchIntoBattle();
    ClearNode* panel = openPanel();
    runSeconds(3);
    // Three seconds in, the title is up and no row is yet, so all that is checked below must come
    // from the tap.
    ASSERT_TRUE(tapNode("clearSkip"));
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(panel->getRowTitle(row)->isVisible());
        EXPECT_TRUE(panel->getRowValue(row)->isVisible());
    }
    EXPECT_TRUE(panel->getFirstClearBadge()->isVisible());
    EXPECT_TRUE(panel->getCloseButton()->isVisible());
    // The close is there at once, but the share button needs this short wait to grow to full
    // scale.
    runSeconds(0.3f);
    EXPECT_EQ(panel->getShareButton()->getScale(), 1) << "the share button has popped in";
    ASSERT_TRUE(tapNode("clearClose"));
    EXPECT_FALSE(panel->getCloseButton()->isVisible());
    // 3 + 0.3 + 12 seconds pass the 14.1 s at which an unskipped reveal has shown the close. A
    // step left running after the skip would bring the button back here and allow a second close.
    runSeconds(12);
    EXPECT_FALSE(panel->getCloseButton()->isVisible()) << "the skipped reveal never brings the close back";
    // Calls the handler directly, since a hidden button can't show whether the handler itself
    // refuses a second run. Paying twice would give 20 diamonds instead of 15.
    panel->closeBtnCallback(nullptr);  // a second close, however it came, does nothing
    EXPECT_EQ(game->diamond, 15) << "the first clear is paid once";
    EXPECT_EQ(count(calls(), "AttributionAnalytics::logEvent(Tower1_finish)"), 1);
}

TEST_F(ClearPanelTest, TheNoticeOfANewCharacterShowsAtOneSecondOnlyForANewOne) {
    for (bool known : {false, true}) {
        SCOPED_TRACE(known ? "character known" : "character new");
        // Each pass needs a fresh game. The test framework has already run SetUp before the body
        // and runs TearDown after it, so the pair in this order keeps the two balanced.
        TearDown();
        SetUp();
        saveClimb(0, 10, 10, 1, true);
        // Written after saveClimb, which saves a finished player of its own first, and before the
        // launch.
        save(indexedKey(CHAR_UNLOCKED_KEY, 0).c_str(), known);
        launchIntoBattle();
        openPanel();
        const std::string text = LocaleManager::getInstance()->getString("NEW_CHAR_NOTI_TEXT");
        auto noticeShows = [this, &text] {
            for (engine::Node* child : scene->getChildren())
                if (auto* bar = dynamic_cast<NotiBar*>(child); bar && bar->getLabel()->getString() == text) return true;
            return false;
        };
        // 0.9 s and then 0.2 s more put the two looks at either side of the one-second mark.
        runSeconds(0.9f);
        EXPECT_FALSE(noticeShows());
        runSeconds(0.2f);
        EXPECT_EQ(noticeShows(), !known);
    }
}

// --- Closing -------------------------------------------------------------------------------------

TEST_F(ClearPanelTest, AFirstClearPaysFiveDiamondsOnceAndLeadsToTheBossesStory) {
    // Five bosses met means the flag at index 4 and story number 5. The saved 10 diamonds become
    // 15.
    saveClimb(1, 20, 50, 5, true);
    launchIntoBattle();
    ClearNode* panel = openPanel();
    ASSERT_TRUE(panel->isFirstClear());
    runSeconds(14.2f);
    ASSERT_TRUE(tapNode("clearClose"));
    EXPECT_EQ(game->diamond, 15);
    EXPECT_EQ(savedInt(DIAMOND_KEY), 15);
    // Must be 0 and not -1: the flag is written as false, not merely missing.
    EXPECT_EQ(savedInt(indexedKey(FIRST_CLEAR_STAGE_KEY, 4)), 0);
    EXPECT_EQ(savedInt(WATCHING_STORY_KEY), 1) << "a stop now plays the story at the next start";
    EXPECT_EQ(savedInt(CURR_RD_TOTAL_PLAY_TIME_KEY), 0);
    EXPECT_EQ(game->curRdPlayTime, 0);
    // 1.9 s and then 0.2 s more bracket the two seconds of the closing cover.
    runSeconds(1.9f);
    EXPECT_EQ(scene->getStoryScene(), nullptr) << "the cover closes for two seconds first";
    runSeconds(0.2f);
    ASSERT_NE(scene->getStoryScene(), nullptr);
    EXPECT_EQ(panel->getFadeCover()->getOpacity(), 0);
    EXPECT_EQ(runningMainScene(), scene) << "the story plays over this scene";
    EXPECT_EQ(game->curTopFloor, 20) << "the climb moves on at the story's end";
    // Boss and floor must stay as they were until the story ends. Moving them at the close as well
    // would advance the climb twice.
    EXPECT_EQ(game->lastBoss, 5);
}

TEST_F(ClearPanelTest, AStopBeforeTheStoryPlaysItAtTheNextStartAndPaysOnce) {
    saveClimb(1, 20, 50, 5, true);
    launchIntoBattle();
    openPanel();
    ASSERT_TRUE(tapNode("clearSkip"));
    runSeconds(0.3f);
    ASSERT_TRUE(tapNode("clearClose"));
    // Half of the cover's two seconds, so the payment is saved but the story has not begun.
    runSeconds(1);  // the process stops while the cover closes
    // The old scene and whatever waits in the pool go before the game restarts, so the new start
    // has only the saved data to build on.
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
    restartGame();
    launch();
    ASSERT_NE(scene->getStoryScene(), nullptr) << "the boss's story plays at the start";
    EXPECT_EQ(scene->getStoryScene()->getStoryNumber(), 5);
    EXPECT_EQ(game->diamond, 15) << "paid once";
    EXPECT_FALSE(game->firstClearStage[4]);
    // The story through to its end moves the climb on, once.
    for (int i = 0; i < 300 && runningMainScene() == scene; ++i) {
        // The result is ignored, since a tap may find nothing to press at that moment. The loop
        // ends when another scene runs, or after 300 rounds, 180 seconds of play, which the
        // assertion below then reports.
        tapNode("storyTap");
        runSeconds(0.6f);
    }
    ASSERT_NE(runningMainScene(), scene);
    EXPECT_EQ(game->lastBoss, 6);
    EXPECT_EQ(game->curTopFloor, 21);
    EXPECT_EQ(savedInt(WATCHING_STORY_KEY), 0);
    EXPECT_EQ(game->diamond, 15);
}

TEST_F(ClearPanelTest, ARepeatClearShowsNoBadgeAndPaysNothing) {
    saveClimb(0, 10, 10, 1, false);
    launchIntoBattle();
    ClearNode* panel = openPanel();
    ASSERT_FALSE(panel->isFirstClear());
    runSeconds(14.2f);
    EXPECT_FALSE(panel->getFirstClearBadge()->isVisible());
    ASSERT_TRUE(tapNode("clearClose"));
    EXPECT_EQ(game->diamond, 10);
    // Clears the record of the launch and of the close itself, so the count below covers only the
    // scene that follows.
    clearCalls();
    runSeconds(2.1f);
    EXPECT_EQ(count(calls(), "GameScene::create"), 1) << "no story: the next stage's own scene";
    ASSERT_NE(runningMainScene(), nullptr);
    EXPECT_EQ(runningMainScene()->getStoryScene(), nullptr);
}

// The rows fill this by position, so a field added or moved here shifts the meaning of every value
// after it in the table.
struct CloseCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int tower, topFloor, allRdTopFloor, lastBoss;
    bool gameFinished;
    // After the close:
    int towerAfter, topFloorAfter, allRdTopFloorAfter, lastBossAfter, lastTowerAfter;
    bool toMap;  // the tower map comes next, else a new main scene
};
// In the second row tower 2 gives way to tower 3: floor 50 becomes 1, the round's 120 becomes 121
// and boss 12 becomes 13. Within a tower the floor just rises from 20 to 21. Boss 40 stays 40 in
// both rows that start with it.
constexpr CloseCase kCloses[] = {
    // The last boss of all, beaten again: tower 8, floor 1 is the 361st floor of a round.
    {"LastBossOfAll", 11, 50, 560, 40, true, 8, 1, 361, 40, 7, true},
    {"LastBossOfATower", 2, 50, 120, 12, false, 3, 1, 121, 13, 1, true},
    {"ABossWithinATower", 0, 20, 20, 2, false, 0, 21, 21, 3, -1, false},
    {"ABossAfterTheLastStory", 0, 20, 20, 40, true, 0, 21, 21, 40, -1, false},
};

class ClearPanelClose : public ClearPanelTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClearPanelClose, MovesTheClimbOnAndSavesItWhole) {
    const CloseCase& c = GetParam();
    // The first clear is always false here, so no story comes between the close and the climb
    // moving on.
    saveClimb(c.tower, c.topFloor, c.allRdTopFloor, c.lastBoss, false);
    save(GAME_FINISHED_KEY, c.gameFinished);
    save(CHECK_0413_UPDATE_KEY, true);  // a save of the twelve towers, not one to move on
    save(indexedKey(TRAIN_LEVEL_KEY, 0).c_str(), 1);  // born on floor 11
    launchIntoBattle();
    ClearNode* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tapNode("clearSkip"));
    runSeconds(0.3f);  // the panel pops in
    ASSERT_TRUE(tapNode("clearClose"));
    // Leaving the tower takes the training back to 0 and the birth floor to 1. Staying in it keeps
    // the saved level of 1.
    const bool towerLeft = c.towerAfter != c.tower || c.toMap;
    const int train0 = towerLeft ? 0 : 1;
    struct Value {
        const char* key;
        int inGame, expected;
    };
    // The game's values are copied here, right after the tap and before any more time runs, so the
    // close itself must have moved the climb, not the end of the cover.
    const Value values[] = {{CURR_TOWER_KEY, game->curTower, c.towerAfter},
                            {CURR_TOP_FLOOR_KEY, game->curTopFloor, c.topFloorAfter},
                            {ALL_RD_TOP_FLOOR_KEY, game->allRdTopFloor, c.allRdTopFloorAfter},
                            {LAST_BOSS_KEY, game->lastBoss, c.lastBossAfter},
                            {LAST_TOWER_KEY, game->lastTower, c.lastTowerAfter},
                            {"TRAIN_LEVEL_KEY_[0]", game->trainLevel[0], train0},
                            {SELECTING_SCENE_KEY, game->selectingScene ? 1 : 0, c.toMap ? 1 : 0}};
    for (const Value& v : values) {
        EXPECT_EQ(v.inGame, v.expected) << v.key << " in the game";
        // A flag that was never saved reads as absent, which is false.
        const bool absentIsFalse = std::string(v.key) == SELECTING_SCENE_KEY;
        // For the one flag that may be absent, -1 is raised to 0. The other keys keep their -1, so
        // a value that was never saved fails the test.
        EXPECT_EQ(absentIsFalse ? std::max(savedInt(v.key), 0) : savedInt(v.key), v.expected) << v.key << " on disk";
    }
    if (towerLeft) {
        EXPECT_EQ(game->birthFloor, 1);
    }
    // The fallback "?" can't be mistaken for the "0" that must replace the saved 1234567.
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_RD_TOTAL_COIN_KEY, "?", true), "0");
    EXPECT_EQ(savedInt(CURR_RD_TOTAL_PLAY_TIME_KEY), 0);
    EXPECT_EQ(game->diamond, 10);
    clearCalls();
    runSeconds(2.1f);
    EXPECT_EQ(count(calls(), "SelectScene::create"), c.toMap ? 1 : 0);
    EXPECT_EQ(count(calls(), "GameScene::create"), c.toMap ? 0 : 1) << "one next scene";
}

INSTANTIATE_TEST_SUITE_P(Climbs, ClearPanelClose, testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClearPanelTest, ACloseStoppedAtAnyWriteLeavesTheClearBeforeOrAfterIt) {
    // The process stops after every possible number of log writes from the close on; what is on
    // disk must be the state before the close or after it, never a mix.
    struct Disk {
        int diamond, firstClear, watching, topFloor, allRd, lastBoss;
        // The generated comparison covers every field, so a field added to Disk joins the check by
        // itself.
        bool operator==(const Disk&) const = default;
    };
    auto onDisk = [this] {
        return Disk{savedInt(DIAMOND_KEY),        savedInt(indexedKey(FIRST_CLEAR_STAGE_KEY, 0)),
                    savedInt(WATCHING_STORY_KEY), savedInt(CURR_TOP_FLOOR_KEY),
                    savedInt(ALL_RD_TOP_FLOOR_KEY), savedInt(LAST_BOSS_KEY)};
    };
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first clear" : "repeat clear");
        saveClimb(0, 10, 10, 1, first);
        launchIntoBattle();
        const engine::SettingsStore::Options noCheckpoints = testsupport::faultyStoreWithoutCheckpoints();
        const Disk before{10, first ? 1 : 0, 0, 10, 10, 1};
        // A first clear pays and marks the story but leaves the climb at floor 10 and boss 1, as
        // the story's end moves it. A repeat pays nothing and moves straight on to floor 11 and
        // boss 2.
        const Disk after = first ? Disk{15, 0, 1, 10, 10, 1} : Disk{10, 0, 0, 11, 11, 2};
        bool completed = false;
        // The budget grows by one write per round until a close finishes with no failed write. The
        // limit of 100 only stops an endless loop, and the check after it then fails.
        for (long writes = 0; !completed && writes < 100; ++writes) {
            SCOPED_TRACE(testing::Message() << "stopped after " << writes << " log writes");
            // A new folder each round keeps the log of one stop out of the next.
            testsupport::TempDir folder;
            engine::SettingsStore::openShared(folder.path(), noCheckpoints);
            // The state before the close, in the game and on disk.
            game->diamond = before.diamond;
            game->firstClearStage[0] = first;
            game->watchingStory = false;
            game->curTopFloor = before.topFloor;
            game->allRdTopFloor = before.allRd;
            game->lastBoss = before.lastBoss;
            // The starting state is saved before the budget is set, so these writes always reach
            // the disk and are not counted against the close.
            auto& data = *DataManager::getInstance();
            data.saveData(DIAMOND_KEY, before.diamond, true);
            data.saveData(indexedKey(FIRST_CLEAR_STAGE_KEY, 0).c_str(), first, true);
            data.saveData(WATCHING_STORY_KEY, false, true);
            data.saveData(CURR_TOP_FLOOR_KEY, before.topFloor, true);
            data.saveData(ALL_RD_TOP_FLOOR_KEY, before.allRd, true);
            data.saveData(LAST_BOSS_KEY, before.lastBoss, true);
            ClearNode* panel = ClearNode::create(scene);
            scene->addChild(panel);
            testsupport::setLogWriteBudget(writes);
            // No frame has run since the panel was made, so this is the close alone, without the
            // reveal or the skip.
            panel->closeBtnCallback(nullptr);
            testsupport::setLogWriteBudget(-1);
            // Read before the store is opened again, because the failures are counted by the store
            // that the close wrote to.
            completed = engine::SettingsStore::shared().failedWrites() == 0;
            engine::SettingsStore::openShared(folder.path());  // as the next start-up reads it
            const Disk disk = onDisk();
            EXPECT_TRUE(disk == before || disk == after)
                << "diamonds " << disk.diamond << ", first clear " << disk.firstClear << ", watching " << disk.watching
                << ", top floor " << disk.topFloor << ", all rounds " << disk.allRd << ", last boss " << disk.lastBoss;
            // With no write lost, the old state is no longer good enough: a close that saved
            // nothing would otherwise pass.
            if (completed) {
                EXPECT_TRUE(disk == after);
            }
            // The close has set the cover and the next scene going. Both the panel and its cover
            // are stopped before removal, so nothing from this round runs on into the next.
            panel->stopAllActions();
            panel->getFadeCover()->stopAllActions();
            panel->removeFromParent();
            // Takes the shared store off the folder before the folder goes at the end of the
            // round.
            engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
            // One broken stop is enough to report; later rounds would mostly repeat it.
            if (HasFailure()) break;
        }
        EXPECT_TRUE(completed);
        // Gives the repeat clear a fresh game, and leaves a set-up fixture for the framework's own
        // TearDown after the last pass.
        TearDown();
        SetUp();
    }
}

}  // namespace
