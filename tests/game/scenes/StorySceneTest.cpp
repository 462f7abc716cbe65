// The story player on the real main scene, through taps on "storyTap": every story in every
// language line by line; what each boss story's end brings, from a save at that boss; replays
// and tutorial stories; a story stopped midway; the music volume; numbers the save gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EconomyTables.h"
#include "engine/storage/SettingsStore.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "scenes/EndingScene.h"
#include "scenes/SelectScene.h"
#include "scenes/StoryScene.h"
#include "support/FlowFixture.h"
#include "ui/SmartButton.h"

namespace {

// The code only names the test instance; language and country are what useDevice receives. Both
// Chinese entries share the language "zh" and differ by country, so TW runs as "zh" and CN as
// "sh".
struct Language {
    const char* code;
    const char* language;
    const char* country;
};
constexpr Language kLanguages[] = {{"en", "en", "US"}, {"ja", "ja", "JP"}, {"zh", "zh", "TW"}, {"sh", "zh", "CN"}};

// Counts calls whose whole text equals the given one, arguments included. The cast to int lets the
// result be compared with plain literals without mixing signed and unsigned.
int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class StoryTest : public FlowTest {
protected:
    // What one play-through saw, for the caller to judge. walkInTapIgnored starts false and has to
    // be earned; lockedTapsIgnored starts true and one bad tap turns it false for good, so it also
    // stays true for a story that never locked.
    struct Played {
        std::vector<Shown> shown;
        bool walkInTapIgnored = false;
        bool lockedTapsIgnored = true;
        int lockedTaps = 0;
    };

    // Taps through the story as a quick player would: once during the walk-in and once during
    // every lock (neither may move it on), otherwise as soon as a tap is taken, until it ends.
    Played playThrough(StoryScene* story) {
        Played played;
        // The extra reference lasts until this function returns, so the loop and the watcher can
        // go on using the story even if a frame takes it off the scene.
        engine::RefPtr<StoryScene> keep(story);
        SkitWatcher watcher(story);
        runSeconds(0.5f);
        tapNode("storyTap");
        played.walkInTapIgnored = !story->isStarted() && story->getLineIndex() == 0;
        bool tappedThisLock = false;
        // The frame limit keeps a story that never ends from hanging the test. Reaching it is not
        // reported here, so the callers' checks on lines or progress have to catch it.
        for (int frame = 0; frame < 20000 && !story->isEnded(); ++frame) {
            runFrames(1);
            // The look comes before the tap of the same frame, so a line is recorded before a tap
            // can replace it.
            watcher.look();
            // The end is tested again because the frame just run may have ended the story after
            // the loop condition was checked.
            if (!story->isStarted() || story->isEnded()) continue;
            if (story->isTapLocked()) {
                // One tap per lock is enough for the check. The mark is cleared on the next frame
                // without a lock, so two locks that follow each other with no free frame between
                // them count as one.
                if (!tappedThisLock) {
                    const int before = story->getLineIndex();
                    tapNode("storyTap");
                    ++played.lockedTaps;
                    played.lockedTapsIgnored &= story->getLineIndex() == before;
                    tappedThisLock = true;
                }
                continue;
            }
            tappedThisLock = false;
            tapNode("storyTap");
        }
        // The tap that ends the story also ends the loop, before the watcher has looked again, so
        // one more frame and look are taken here.
        runFrames(1);
        watcher.look();
        played.shown = watcher.shown;
        return played;
    }

    // Each line of the story once, in order, over its speaker, none of them a key.
    void expectEveryLineOnce(const StoryScene* story, const Played& played) {
        // The count is asserted first because the loop indexes shown by line number. A failure
        // here leaves only this helper; the calling test carries on.
        ASSERT_EQ(static_cast<int>(played.shown.size()), story->getLineCount());
        for (int i = 0; i < story->getLineCount(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(played.shown[i].text, story->lineText(i));
            // Comparing with lineText alone would pass if both sides gave the bare text key, so
            // the key itself is ruled out separately.
            EXPECT_NE(played.shown[i].text, "ENDING_STORY_TEXT");
            EXPECT_TRUE(played.shown[i].overSpeaker);
        }
        EXPECT_TRUE(played.walkInTapIgnored);
        EXPECT_TRUE(played.lockedTapsIgnored);
    }

    // Where boss b stands: its tower and its floor.
    static std::pair<int, int> bossPlace(int boss) {
        // The bosses after 36 each have a tower of their own and stand on floor 50: boss 37 is in
        // tower 8, boss 40 in tower 11.
        if (boss > 36) return {boss - 29, 50};
        int first = 1;
        // There is one boss every ten floors. first is the number of the lowest boss in the
        // current tower, so the third boss of a tower, first + 2, stands on floor (2 + 1) * 10 =
        // 30.
        for (int tower = 0; tower < 8; ++tower) {
            const int bosses = TOTAL_FLOOR[tower] / 10;
            if (boss < first + bosses) return {tower, (boss - first + 1) * 10};
            first += bosses;
        }
        // Reached only if the first eight towers of the table hold fewer bosses than the number
        // asked for.
        return {0, 10};
    }
    // A finished player at boss b, watching its story.
    void saveAtBoss(int boss) {
        // The finished player has to be written first: the lines below then overwrite the keys
        // that place it at the boss.
        saveFinishedPlayer();
        const auto [tower, floor] = bossPlace(boss);
        save(CURR_TOWER_KEY, tower);
        save(LAST_TOWER_KEY, tower - 1);
        save(CURR_TOP_FLOOR_KEY, floor);
        // A fixed count that does not follow from the boss, so that the tests can expect 201 after
        // a normal boss story, whichever boss it was.
        save(ALL_RD_TOP_FLOOR_KEY, 200);
        // The last boss together with the watching flag makes the next launch open this boss's
        // story straight away.
        save(LAST_BOSS_KEY, boss);
        save(WATCHING_STORY_KEY, true);
        save(ENDING_WATCHED_KEY, boss > 36);
    }
};

// --- Every story, line by line, in every language ------------------------------------------------

class EveryStory : public StoryTest, public testing::WithParamInterface<Language> {};

// The stories run one after another as replays in a single main scene, so something left behind by
// one, such as a lowered volume or a busy flag, shows up in the checks of that story or the next.
TEST_P(EveryStory, ShowsEachLineOnceInOrderOverItsSpeakerAndEndsOnce) {
    useDevice(GetParam().language, GetParam().country);
    // A volume other than the full 1.0, so that music merely put back to full would fail the
    // check. The stored text is kept as well, to notice a write to the setting.
    engine::SettingsStore::shared().setFloat(KEY_AUDIO_BGM_VOLUME, 0.8f);
    const std::string volume = stored(KEY_AUDIO_BGM_VOLUME);
    saveFinishedPlayer();
    launchIntoBattle();
    for (int story = 1; story <= STORY_COUNT; ++story) {
        SCOPED_TRACE("story " + std::to_string(story));
        clearCalls();
        scene->setupAlbumStoryScene(albumEntryOfStory(story));
        StoryScene* player = scene->getStoryScene();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->getStoryNumber(), story);
        const Played played = playThrough(player);
        expectEveryLineOnce(player, played);
        // Further taps after the end change nothing; the replay hands back once.
        tapNode("storyTap");
        // The hand-over back to the main scene takes a while after the last line; the counts are
        // read only after it.
        runSeconds(2.5f);
        EXPECT_EQ(count(calls(), "StoryScene::storyEnd"), 1);
        EXPECT_EQ(count(calls(), "GameScene::albumStoryEnd"), 1);
        EXPECT_EQ(scene->getStoryScene(), nullptr);
        EXPECT_FALSE(game->gachaBusy);
        EXPECT_FLOAT_EQ(AudioManager::getInstance()->getBgmVolume(), 0.8f);
        EXPECT_EQ(stored(KEY_AUDIO_BGM_VOLUME), volume);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryStory, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

// --- What each boss story's end brings -----------------------------------------------------------

class BossStory : public StoryTest, public testing::WithParamInterface<int> {};

// Starts from a save at the boss, plays its story and checks three things in turn: the progress in
// memory, the same progress read back from storage, and the scene that follows.
TEST_P(BossStory, UnlocksItsBossAndMovesTheClimbOn) {
    const int boss = GetParam();
    const auto [tower, floor] = bossPlace(boss);
    // The tower is cleared when its boss stands on its top floor. This decides below between the
    // next floor and the first floor of the next tower.
    const bool cleared = floor == TOTAL_FLOOR[tower];
    saveAtBoss(boss);
    launch();
    StoryScene* story = scene->getStoryScene();
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->getStoryNumber(), boss);
    EXPECT_TRUE(game->watchingStory);
    // Read after the launch, since the count comes from the save, and before the story can add to
    // it.
    const int albumBefore = game->unlockedAlbumCount;
    playThrough(story);

    // Album entries 1 to 36 carry the boss's own number; the later bosses sit 13 higher, so boss
    // 37 has entry 50 and boss 40 entry 53. The character list counts from zero instead, hence
    // boss - 1 below.
    const int entry = boss <= 36 ? boss : boss + 13;
    EXPECT_TRUE(game->charUnlocked[boss - 1]);
    EXPECT_EQ(stored(indexedKey(CHAR_UNLOCKED_KEY, boss - 1)).empty(), false);
    EXPECT_TRUE(game->albumUnlocked[entry]);
    EXPECT_EQ(game->unlockedAlbumCount, albumBefore + 1);
    EXPECT_TRUE(game->albumNoti);
    EXPECT_FALSE(game->watchingStory);
    // Boss 40 has no successor: lastBoss stays at 40, the climb is set to fixed values instead of
    // moving on by one floor, and the finished flag and the ending notice are set.
    if (boss == 40) {
        EXPECT_EQ(game->curTower, 8);
        EXPECT_EQ(game->lastTower, 8);
        EXPECT_EQ(game->allRdTopFloor, 361);
        EXPECT_EQ(game->lastBoss, 40);
        EXPECT_TRUE(game->gameFinished);
        EXPECT_TRUE(game->endingNoticePending);
    } else {
        EXPECT_EQ(game->curTower, cleared ? tower + 1 : tower);
        EXPECT_EQ(game->curTopFloor, cleared ? 1 : floor + 1);
        EXPECT_EQ(game->allRdTopFloor, 201);
        EXPECT_EQ(game->lastBoss, boss + 1);
        EXPECT_FALSE(game->gameFinished);
    }

    // What was saved is what the next start reads.
    auto& data = *DataManager::getInstance();
    // The defaults passed here differ from the expected values, so a key that was never written
    // fails the check instead of passing by accident.
    EXPECT_TRUE(data.loadData(indexedKey(CHAR_UNLOCKED_KEY, boss - 1).c_str(), false, true));
    EXPECT_TRUE(data.loadData(indexedKey(UNLOCKED_ALBUM_KEY, entry).c_str(), false, true));
    EXPECT_EQ(data.loadData(CURR_TOWER_KEY, -1, true), game->curTower);
    EXPECT_EQ(data.loadData(CURR_TOP_FLOOR_KEY, -1, true), game->curTopFloor);
    EXPECT_EQ(data.loadData(ALL_RD_TOP_FLOOR_KEY, -1, true), game->allRdTopFloor);
    EXPECT_EQ(data.loadData(LAST_BOSS_KEY, -1, true), game->lastBoss);
    EXPECT_FALSE(data.loadData(WATCHING_STORY_KEY, true, true));
    // Clearing a tower normally leads to the map. Boss 36 goes to the ending first and boss 40
    // back to the main scene, so neither may save the map as the place to resume.
    const bool toMap = cleared && boss != 40 && boss != 36;
    EXPECT_EQ(data.loadData(SELECTING_SCENE_KEY, false, true), toMap);

    // The scene after it.
    const std::string next = boss == 40 ? "GameScene" : boss == 36 ? "EndingScene" : cleared ? "SelectScene" : "GameScene";
    // Boss 40 shows its closing pictures before the scene changes, which takes far longer than the
    // usual hand-over.
    runSeconds(boss == 40 ? 12.0f : 3.5f);
    EXPECT_EQ(shownName(), next);
}

// The end of the range is excluded, so this runs bosses 1 to 40.
INSTANTIATE_TEST_SUITE_P(Bosses, BossStory, testing::Range(1, 41),
                         [](const auto& info) { return "Boss" + std::to_string(info.param); });

TEST_F(StoryTest, TheLastBossOfTheClockTowerLeadsToTheMapOnceTheEndingWasWatched) {
    saveAtBoss(36);
    // This has to follow saveAtBoss, which stores false here for bosses up to 36.
    save(ENDING_WATCHED_KEY, true);
    launch();
    playThrough(scene->getStoryScene());
    EXPECT_EQ(game->curTower, 8);
    EXPECT_TRUE(game->albumUnlocked[36]);
    runSeconds(3.5f);
    EXPECT_EQ(shownName(), "SelectScene");
}

TEST_F(StoryTest, TheLastBossOfAllShowsItsPicturesThenTheMainScene) {
    saveAtBoss(40);
    launch();
    playThrough(scene->getStoryScene());
    EXPECT_TRUE(game->gameFinished);
    EXPECT_EQ(stored(GAME_FINISHED_KEY).empty(), false);
    auto* logo = scene->findDescendantByName("storyLogo");
    auto* picture = scene->findDescendantByName("storyEndPicture");
    ASSERT_TRUE(logo && picture);
    // The waits add up from the end of the lines: the checks fall at about 3 s, 7.5 s and 11 s,
    // and the new main scene may appear only between the last two.
    runSeconds(3.0f);
    EXPECT_GT(logo->getOpacity(), 200) << "the logo shows after 2 s";
    runSeconds(4.5f);
    EXPECT_GT(picture->getOpacity(), 200) << "the second picture after 6 s";
    EXPECT_EQ(runningMainScene(), scene) << "the pictures end the story, not the taps";
    clearCalls();
    runSeconds(3.5f);
    EXPECT_EQ(count(calls(), "GameScene::create"), 1);
    EXPECT_NE(runningMainScene(), scene);
}

TEST_F(StoryTest, TheAlbumCountStopsAtItsNumberOfEntries) {
    saveAtBoss(5);
    // Every entry is marked as unlocked, the one of boss 5 included, so the story has nothing left
    // to add to the count.
    for (int i = 0; i < ALBUM_COUNT; ++i) save(indexedKey(UNLOCKED_ALBUM_KEY, i).c_str(), true);
    launch();
    ASSERT_EQ(game->unlockedAlbumCount, ALBUM_COUNT);
    game->albumNoti = false;
    playThrough(scene->getStoryScene());
    EXPECT_EQ(game->unlockedAlbumCount, ALBUM_COUNT);
    EXPECT_FALSE(game->albumNoti) << "nothing new to show";
}

// --- Replays and the tutorial's stories ----------------------------------------------------------

TEST_F(StoryTest, AReplayChangesNoProgress) {
    saveAtBoss(12);
    // saveAtBoss leaves the watching flag set, which would open the story of boss 12 instead of
    // the battle.
    save(WATCHING_STORY_KEY, false);
    launchIntoBattle();
    // Entry 53 is the story of boss 40, whose first showing finishes the game, and entry 1 lies
    // far behind the saved boss 12. Neither may move the progress forward or back.
    for (int replay : {53, 1}) {
        SCOPED_TRACE("replay " + std::to_string(replay));
        // The raw stored texts are joined into one string, so a change to one of these four keys
        // shows in a single comparison after the replay.
        const std::string before = engine::SettingsStore::shared().getString(LAST_BOSS_KEY, "") +
                                   stored(ALL_RD_TOP_FLOOR_KEY) + stored(CURR_TOWER_KEY) + stored(GAME_FINISHED_KEY);
        const int lastBoss = game->lastBoss, album = game->unlockedAlbumCount;
        scene->setupAlbumStoryScene(replay);
        StoryScene* story = scene->getStoryScene();
        ASSERT_NE(story, nullptr);
        EXPECT_TRUE(story->getCloseButton()->isVisible());
        playThrough(story);
        runSeconds(2.5f);
        EXPECT_EQ(scene->findDescendantByName("storyLogo"), nullptr) << "no ending pictures in a replay";
        EXPECT_FALSE(game->gameFinished);
        EXPECT_EQ(game->lastBoss, lastBoss);
        EXPECT_EQ(game->unlockedAlbumCount, album);
        EXPECT_FALSE(game->watchingStory);
        EXPECT_EQ(engine::SettingsStore::shared().getString(LAST_BOSS_KEY, "") + stored(ALL_RD_TOP_FLOOR_KEY) +
                      stored(CURR_TOWER_KEY) + stored(GAME_FINISHED_KEY),
                  before);
        EXPECT_EQ(runningMainScene(), scene);
    }
}

TEST_F(StoryTest, TheCloseButtonEndsAReplayOnce) {
    saveFinishedPlayer();
    launchIntoBattle();
    scene->setupAlbumStoryScene(7);
    runSeconds(3);
    clearCalls();
    ASSERT_TRUE(tapNode("storyClose"));
    // A tap right after closing, while the story may still be on its way out, must not bring a
    // second end. Whether the tap finds its node does not matter.
    tapNode("storyTap");
    runSeconds(2.5f);
    EXPECT_EQ(count(calls(), "GameScene::albumStoryEnd"), 1);
    EXPECT_EQ(scene->getStoryScene(), nullptr);
}

// One tutorial story: the album number it is started with, the tutorial step in the save, whether
// its album entry was already unlocked, and what its end should leave. Entry 54 belongs to special
// character 0, entry 55 to character 1.
struct TutorialCase {
    int replay;
    int stepBefore;
    bool entryUnlocked;
    int special;  // the special character unlocked
    int stepAfter;
};
// Sp1 after step 11; Sp2 after step 23 (the step saved before the second boss: a saved 24 is the
// tutorial's end), and after steps 12 and 13 (a quick player meets the second boss before the
// first story's steps are over); one whose entry was unlocked before.
constexpr TutorialCase kTutorialCases[] = {
    {54, 11, false, 0, 12}, {55, 23, false, 1, 25}, {55, 12, false, 1, 25}, {55, 13, false, 1, 25}, {54, 11, true, 0, 12}};

TEST_F(StoryTest, ATutorialStoryUnlocksItsOwnCharacterAndSetsTheStepItLeadsTo) {
    for (const TutorialCase& c : kTutorialCases) {
        SCOPED_TRACE("replay " + std::to_string(c.replay) + " at step " + std::to_string(c.stepBefore));
        // Saves outlast restartProcess, so each case writes its starting state afresh. The second
        // case, for instance, leaves entry 55 and character 1 unlocked, and the third needs both
        // locked again.
        save(TUTOR_FINISHED_KEY, false);
        save(TUTOR_INDEX_KEY, c.stepBefore);
        save(CURR_TOP_FLOOR_KEY, c.replay == 54 ? 5 : 9);
        save(ALL_RD_TOP_FLOOR_KEY, c.replay == 54 ? 5 : 9);
        save(indexedKey(UNLOCKED_ALBUM_KEY, c.replay).c_str(), c.entryUnlocked);
        for (int s = 0; s < 2; ++s) save(indexedKey(SP_CHAR_UNLOCKED_KEY, s).c_str(), false);
        launch();
        const int album = game->unlockedAlbumCount;
        scene->setupAlbumStoryScene(c.replay);
        StoryScene* story = scene->getStoryScene();
        ASSERT_NE(story, nullptr);
        EXPECT_FALSE(story->getCloseButton()->isVisible()) << "tutorial stories cannot be closed";
        // Drops the calls of the launch, so that the single GameScene::create counted below is the
        // one made after the story.
        clearCalls();
        playThrough(story);
        EXPECT_TRUE(game->spCharUnlocked[c.special]);
        EXPECT_FALSE(game->spCharUnlocked[1 - c.special]);
        EXPECT_TRUE(game->albumUnlocked[c.replay]);
        // An entry that was unlocked before is not counted twice, yet the character and the step
        // are still expected to change.
        EXPECT_EQ(game->unlockedAlbumCount, album + (c.entryUnlocked ? 0 : 1));
        EXPECT_EQ(game->tutorIndex, c.stepAfter);
        EXPECT_EQ(game->curTopFloor, c.replay == 54 ? 6 : 10);
        runSeconds(2.5f);
        EXPECT_FLOAT_EQ(AudioManager::getInstance()->getBgmVolume(), 1.0f) << "the music comes back";
        EXPECT_EQ(stored(KEY_AUDIO_BGM_VOLUME), "") << "and the player's volume was never written";
        EXPECT_EQ(count(calls(), "GameScene::create"), 1) << "a new main scene resumes the tutorial";
        EXPECT_EQ(DataManager::getInstance()->loadData(TUTOR_INDEX_KEY, -1, true), c.stepAfter);
        EXPECT_TRUE(DataManager::getInstance()->loadData(indexedKey(SP_CHAR_UNLOCKED_KEY, c.special).c_str(), false, true));
        restartProcess();
    }
}

// --- A story stopped midway ----------------------------------------------------------------------

TEST_F(StoryTest, AStoryStoppedMidwayPlaysAgainFromItsFirstLineAndCountsOnce) {
    saveAtBoss(12);
    launch();
    StoryScene* story = scene->getStoryScene();
    ASSERT_EQ(story->getStoryNumber(), 12);
    runSeconds(2.5f);
    for (int i = 0; i < 5; ++i) {
        tapNode("storyTap");
        runSeconds(0.3f);
    }
    // Four lines for five taps leaves room for one tap that is not taken. The point is only that
    // the story was well under way when it stopped.
    ASSERT_GE(story->getLineIndex(), 4);
    // The process ends here and starts again.
    restartProcess();
    // The restart ends the old scene, so the story has to be fetched again; the pointer from
    // before must not be used.
    launch();
    story = scene->getStoryScene();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getStoryNumber(), 12);
    EXPECT_EQ(story->getLineIndex(), 0);
    const int album = game->unlockedAlbumCount;
    const Played played = playThrough(story);
    expectEveryLineOnce(story, played);
    EXPECT_EQ(game->lastBoss, 13);
    EXPECT_EQ(game->allRdTopFloor, 201);
    EXPECT_EQ(game->unlockedAlbumCount, album + 1);
}

// --- The music volume ----------------------------------------------------------------------------

TEST_F(StoryTest, NoStoryChangesTheSavedMusicVolume) {
    auto& store = engine::SettingsStore::shared();
    store.setFloat(KEY_AUDIO_BGM_VOLUME, 0.6f);
    const std::string saved = stored(KEY_AUDIO_BGM_VOLUME);
    // Checks the stored text and the volume in use separately, because the music may be lowered
    // while the setting stays as it was.
    auto expectVolume = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(stored(KEY_AUDIO_BGM_VOLUME), saved);
        EXPECT_FLOAT_EQ(AudioManager::getInstance()->getBgmVolume(), 0.6f);
    };

    // A boss story played to its end.
    saveAtBoss(2);
    launch();
    runSeconds(2.5f);
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getBgmVolume(), 0.6f * StoryScene::kMusicLowered) << "lower while it plays";
    EXPECT_EQ(stored(KEY_AUDIO_BGM_VOLUME), saved);
    playThrough(scene->getStoryScene());
    runSeconds(2.5f);
    expectVolume("a boss story's end");

    // A boss story stopped midway, twice.
    for (int stop = 0; stop < 2; ++stop) {
        restartProcess();
        saveAtBoss(3);
        launch();
        runSeconds(3);
        EXPECT_EQ(stored(KEY_AUDIO_BGM_VOLUME), saved) << "nothing is saved while it plays";
    }
    restartProcess();
    saveFinishedPlayer();
    save(WATCHING_STORY_KEY, false);
    launchIntoBattle();
    expectVolume("after stops");

    // A replay closed midway, and one played to its end.
    scene->setupAlbumStoryScene(20);
    runSeconds(3);
    ASSERT_TRUE(tapNode("storyClose"));
    runSeconds(2.5f);
    expectVolume("a closed replay");
    // Entry 50 is the story of boss 37, the first one past the gap in the album numbers.
    scene->setupAlbumStoryScene(50);
    playThrough(scene->getStoryScene());
    runSeconds(2.5f);
    expectVolume("a replay's end");
}

// --- Numbers the save gets wrong -----------------------------------------------------------------

TEST_F(StoryTest, ABossCountWithNoStoryPlaysNothingAndTheBattleStarts) {
    // The values next to the valid range of 1 to 40 on both sides, and a negative one.
    for (int lastBoss : {0, 41, -1}) {
        SCOPED_TRACE(lastBoss);
        saveFinishedPlayer();
        save(WATCHING_STORY_KEY, true);
        launch();
        // The count was damaged in memory after the save was read.
        game->lastBoss = lastBoss;
        game->watchingStory = true;
        // The launch opened a story from the good save. It is taken away and its pointer cleared,
        // so that checkIsPlayingStory decides anew from the damaged count.
        scene->getStoryScene()->removeFromParent();
        scene->storyScene = nullptr;
        scene->checkIsPlayingStory();
        EXPECT_EQ(scene->getStoryScene(), nullptr);
        EXPECT_FALSE(game->watchingStory);
        EXPECT_EQ(DataManager::getInstance()->loadData(WATCHING_STORY_KEY, true, true), false);
        restartProcess();
    }
}

TEST_F(StoryTest, AReplayNumberWithNoStoryEndsAtOnce) {
    saveFinishedPlayer();
    launchIntoBattle();
    // Stories exist for entries 1 to 36 and 50 to 55. The list takes both ends of the gap, 37 and
    // 49, the first number past the end, and some further out.
    for (int replay : {0, -2, 37, 49, 56, 99}) {
        SCOPED_TRACE(replay);
        clearCalls();
        scene->setupAlbumStoryScene(replay);
        EXPECT_EQ(scene->getStoryScene(), nullptr);
        // The end is still reported once, without a frame being run, so the caller gets control
        // back and the busy flag is released even though nothing played.
        EXPECT_EQ(count(calls(), "GameScene::albumStoryEnd"), 1);
        EXPECT_FALSE(game->gachaBusy);
    }
}

TEST_F(StoryTest, ATowerOutsideTheTableReadsNoFloorCount) {
    saveAtBoss(4);
    launch();
    StoryScene* story = scene->getStoryScene();
    // One past the last valid index, so a lookup of this tower's floor count would read beyond the
    // table.
    game->curTower = TOWER_COUNT;  // damaged while the story played
    playThrough(story);
    EXPECT_FALSE(story->isTowerCleared());
    EXPECT_EQ(game->lastBoss, 5);
    EXPECT_TRUE(game->albumUnlocked[4]) << "the story's own entry";
    // Entry 53 belongs to boss 40. The tower number no longer fits the story, and the unlocked
    // entry must still follow boss 4.
    EXPECT_FALSE(game->albumUnlocked[53]);
}

}  // namespace
