// The game's music and effects on the silent audio backend: the catalogue, the same-track rule,
// the 20-effect limit, the switches and volumes with what they store, pausing, fades, and the
// names the game plays against the catalogue it ships.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleTables.h"
#include "core/SavedKeys.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "platform/AudioManager.h"
#include "platform/SoundTables.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::kInvalidAudioId;

// The manager keeps this string exactly as it was passed to loadConfigFile, which is why tests can
// compare getConfigPath with it directly.
constexpr char kCatalogue[] = "config/config_sound.json";
// In the shipped catalogue these entries go by their path, so the same constant works as a name
// for playSfx or playBgm and, once FileUtils has resolved it, as a file for the engine.
constexpr char kClick[] = "sounds/SFX/NSE-S321-0607.mp3";
constexpr char kKill[] = "sounds/SFX/NSE-S321-1013.mp3";
constexpr char kStory[] = "sounds/BGM/NSR-473-24.mp3";

// Manager, engine and director are process-wide singletons, so the fixture resets them around each
// test. Most tests act through the manager and then ask the engine by audio id, which shows what
// really sounds rather than what the manager believes.
class AudioManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Drops sounds and any replaced backend left from earlier, before the test starts counting
        // voices.
        AudioEngine::reset();
        // The director needs a running scene before runSeconds can drive its main loop.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        // The manager goes before the engine, because letting go of it stops its sounds and the
        // engine must still be there for that.
        AudioManager::resetInstance();
        AudioEngine::reset();
        GameFixture::TearDown();
    }
    // The manager over the store as it stands, with the game's own catalogue.
    AudioManager* manager() {
        // An empty config path marks a manager that has loaded nothing yet. After resetInstance
        // the next call therefore builds a new manager and loads the catalogue again, while a
        // repeated call in the same test returns the loaded one untouched.
        AudioManager* m = AudioManager::getInstance();
        if (m->getConfigPath().empty()) {
            EXPECT_TRUE(m->loadConfigFile(kCatalogue));
        }
        return m;
    }
    // Frames of the director: the scheduler (fades) and the audio engine (ends of sounds).
    void runSeconds(float seconds, float dt = 0.05f) {
        // The small margin keeps float rounding from adding a frame. For 0.1 s at 0.05 s a frame,
        // t takes the values 0 and 0.05, and at about 0.1 the loop ends after two frames. The fade
        // test counts on such exact frame numbers.
        for (float t = 0; t + 1e-4f < seconds; t += dt) engine::Director::getInstance()->mainLoop(dt);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    // Goes to getInstance and not to manager(), so asking for the id never loads a catalogue. With
    // no current track it gives kInvalidAudioId.
    int currentId() {
        auto track = AudioManager::getInstance()->currentBgm();
        return track ? track->audioId : kInvalidAudioId;
    }
    // The fallback "absent" tells a key that was never written from one holding a value, so a test
    // can prove that nothing was stored.
    static std::string storedText(const char* key) { return engine::SettingsStore::shared().getString(key, "absent"); }
};

// --- The catalogue -----------------------------------------------------------------------------

TEST_F(AudioManagerTest, TheShippedCatalogueListsTheMusicAndTheEffects) {
    AudioManager* m = manager();
    EXPECT_EQ(m->getConfigPath(), kCatalogue);
    // These totals follow the shipped catalogue: adding or removing an entry means changing them
    // here, in the unreadable-catalogue test and in the preloading test.
    EXPECT_EQ(m->getBgmInfos().size(), 20u);
    EXPECT_EQ(m->getSfxInfos().size(), 48u);
    for (const auto& info : m->getBgmInfos()) EXPECT_EQ(info->type, AudioType::BGM);
    for (const auto& info : m->getSfxInfos()) EXPECT_EQ(info->type, AudioType::SFX);
}

TEST_F(AudioManagerTest, CatalogueEntriesWithoutANameOrFileStringAreSkipped) {
    testsupport::TempDir dir;
    const std::string path = dir.file("sounds.json");
    // Of the nine music entries just the first and the last have a usable name and file. The
    // others have a wrong type, a null, a missing key, an empty name, or are not objects at all.
    // One bad entry must not cost the rest of the list.
    testsupport::writeFile(path, R"({
      "BGM": [{"name": "a", "file": "sounds/BGM/NSR-473-24.mp3"}, {"name": 5, "file": "x.mp3"},
              {"name": "b", "file": null}, {"file": "x.mp3"}, "plain", 7, {"name": "", "file": "x.mp3"},
              {"name": "c", "file": ["x.mp3"]}, {"name": "a", "file": "sounds/BGM/NSF-434-06.mp3"}],
      "SFX": [{"name": {"n": 1}, "file": "x.mp3"}, {"name": "click", "file": "sounds/SFX/NSE-S321-0607.mp3"}]
    })");
    AudioManager* m = AudioManager::getInstance();
    // Loading still succeeds with bad entries present; failure is kept for a file that gives no
    // catalogue at all.
    ASSERT_TRUE(m->loadConfigFile(path));
    ASSERT_EQ(m->getBgmInfos().size(), 2u);  // the two entries named "a"
    // The list keeps the order of the file, and the lookup by name below depends on that order.
    EXPECT_EQ(m->getBgmInfos()[0]->file, "sounds/BGM/NSR-473-24.mp3");
    ASSERT_EQ(m->getSfxInfos().size(), 1u);
    EXPECT_EQ(m->getSfxInfos()[0]->name, "click");

    // A name listed twice plays its first entry.
    m->playBgm("a");
    ASSERT_NE(m->currentBgm(), nullptr);
    EXPECT_EQ(m->currentBgm()->file, "sounds/BGM/NSR-473-24.mp3");
    EXPECT_NE(m->playSfx("click"), kInvalidAudioId);
}

// A failed load has to leave the earlier path and lists in place, so the game keeps its sounds
// when a new catalogue cannot be read.
TEST_F(AudioManagerTest, AnUnreadableCatalogueChangesNothing) {
    testsupport::TempDir dir;
    struct Case {
        const char* file;
        const char* text;  // null: no file at all
    };
    // In turn: no file, valid JSON whose root is an array, JSON cut off in the middle, a file
    // without content, and a bare number as root.
    const Case cases[] = {{"missing.json", nullptr}, {"array.json", "[1, 2]"}, {"broken.json", "{\"BGM\": ["},
                          {"empty.json", ""}, {"number.json", "7"}};
    // The good catalogue is loaded first, so that there is a state the failing loads could damage.
    AudioManager* m = manager();
    for (const Case& c : cases) {
        if (c.text) testsupport::writeFile(dir.file(c.file), c.text);
        EXPECT_FALSE(m->loadConfigFile(dir.file(c.file))) << c.file;
        EXPECT_EQ(m->getConfigPath(), kCatalogue) << c.file;
        EXPECT_EQ(m->getSfxInfos().size(), 48u) << c.file;
    }
    // Before any catalogue, nothing plays.
    AudioManager::resetInstance();
    // Taken from getInstance on purpose, since the helper manager() would load the catalogue.
    AudioManager* bare = AudioManager::getInstance();
    EXPECT_EQ(bare->playSfx(kClick), kInvalidAudioId);
    bare->playBgm(kStory);
    EXPECT_EQ(bare->currentBgm(), nullptr);
}

// --- Music -------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, ThePlayingTrackGoesOnAndAPausedOneStartsAgainFromTheBeginning) {
    AudioManager* m = manager();
    // The second argument is the fade-out of the track being replaced and the third the fade-in of
    // the new one, both in seconds. With 0 and 0 no fade step can disturb the times read below.
    m->playBgm(kStory, 0, 0);
    const int id = currentId();
    ASSERT_NE(id, kInvalidAudioId);
    EXPECT_TRUE(audio().isLoop(id));
    runSeconds(1);
    const float playedFor = audio().getCurrentTime(id);
    // The bound is loose because the test needs no exact position, just one far enough from 0 to
    // tell going on from starting over.
    EXPECT_GT(playedFor, 0.5f);

    m->playBgm(kStory, 0, 0);
    EXPECT_EQ(currentId(), id);
    // No frame has run since playedFor was read, so an unchanged time proves that the second call
    // neither restarted nor moved the track.
    EXPECT_FLOAT_EQ(audio().getCurrentTime(id), playedFor);
    EXPECT_EQ(m->getBgmList().size(), 1u);

    m->pauseBgm();
    EXPECT_EQ(audio().getState(id), AudioState::Paused);
    m->playBgm(kStory, 0, 0);
    // The paused track keeps its audio id: it is taken back to 0 and resumed, not replaced by a
    // new sound.
    EXPECT_EQ(currentId(), id);
    EXPECT_EQ(audio().getState(id), AudioState::Playing);
    EXPECT_FLOAT_EQ(audio().getCurrentTime(id), 0);
}

// The manager's own record of a current track is not enough for the same-track rule; the engine
// must still know the id. Otherwise the music would stay silent for good after the engine dropped
// it.
TEST_F(AudioManagerTest, ACurrentTrackTheEngineNoLongerKnowsStartsAfresh) {
    AudioManager* m = manager();
    m->playBgm(kStory);
    const int stale = currentId();
    audio().stopAll();  // as when the window host changes the audio device
    m->playBgm(kStory);
    ASSERT_NE(currentId(), kInvalidAudioId);
    EXPECT_NE(currentId(), stale);
    EXPECT_EQ(audio().getState(currentId()), AudioState::Playing);
    // The stale record is gone from the list as well, so dropped tracks do not pile up.
    EXPECT_EQ(m->getBgmList().size(), 1u);
}

TEST_F(AudioManagerTest, AnotherTrackReplacesTheCurrentOne) {
    AudioManager* m = manager();
    m->playBgm(STAGE_BGM[0]);
    const int first = currentId();
    m->playBgm(STAGE_BGM[1]);
    // Error is what the engine reports for an id it no longer holds, so throughout these tests it
    // stands for a sound that has stopped. With no fade given, the old track ends within the call
    // itself.
    EXPECT_EQ(audio().getState(first), AudioState::Error);
    ASSERT_EQ(m->getBgmList().size(), 1u);
    EXPECT_EQ(m->currentBgm()->name, STAGE_BGM[1]);
    // A key is the prefix for its kind, the name, and then a part that differs from play to play,
    // so just the beginning can be compared.
    EXPECT_TRUE(m->currentBgm()->key.starts_with(std::string("audio_key_bgm_") + STAGE_BGM[1] + "_"));

    // Names outside the music list, effects among them, play nothing and leave the track.
    for (const char* name : {"", "sounds/BGM/nothing.mp3", kClick}) {
        // kClick exists in the catalogue, but as an effect: playBgm searches the music list alone.
        m->playBgm(name);
        EXPECT_EQ(m->currentBgm()->name, STAGE_BGM[1]) << name;
    }
    // A tower outside 0..11 has no track.
    EXPECT_EQ(stageBgm(12), "");
    EXPECT_EQ(stageBgm(-1), "");
    EXPECT_EQ(stageBgm(11), STAGE_BGM[11]);

    m->stopBgm(0);
    EXPECT_EQ(m->currentBgm(), nullptr);
    EXPECT_TRUE(m->getBgmList().empty());
    EXPECT_EQ(audio().soundingCount(), 0);
}

TEST_F(AudioManagerTest, FadesStepTheVolumeEveryTenthOfASecond) {
    AudioManager* m = manager();
    // Fades run between 0 and the current music volume. Setting it to 0.8 without saving gives a
    // target other than the default of 1.
    m->setBgmVolume(0.8f, false);
    m->playBgm(STAGE_BGM[0], 0, 0.5f);
    const int first = currentId();
    // A fade-in starts silent, and the first step comes a tenth of a second later.
    EXPECT_FLOAT_EQ(audio().getVolume(first), 0);
    runSeconds(0.1f);
    // 0.5 s makes five steps, each 0.8 / 5 = 0.16. One step gives 0.16 here, and the two after it
    // bring 0.48.
    EXPECT_NEAR(audio().getVolume(first), 0.16f, 1e-5);
    runSeconds(0.2f);
    EXPECT_NEAR(audio().getVolume(first), 0.48f, 1e-5);
    // Two steps remain but three tenths pass, so this also checks that the volume halts at 0.8
    // instead of going one step further.
    runSeconds(0.3f);
    EXPECT_NEAR(audio().getVolume(first), 0.8f, 1e-5);
    EXPECT_FALSE(m->currentBgm()->fading);

    // The next track fades the first out over 0.3 s while it plays at once.
    m->playBgm(STAGE_BGM[1], 0.3f, 0);
    const int second = currentId();
    EXPECT_NE(second, first);
    // The list holds the track fading out beside the new one, while currentBgm already means the
    // new one.
    EXPECT_EQ(m->getBgmList().size(), 2u);
    runSeconds(0.2f);
    // The fade-out has three steps of 0.8 / 3. After two of them one third of the volume is left,
    // about 0.267.
    EXPECT_NEAR(audio().getVolume(first), 0.8f / 3, 1e-5);
    EXPECT_FLOAT_EQ(audio().getVolume(second), 0.8f);
    runSeconds(0.1f);
    // The last step stops the sound and takes it off the list; reaching volume 0 alone would leave
    // a silent track holding an engine voice.
    EXPECT_EQ(audio().getState(first), AudioState::Error);
    ASSERT_EQ(m->getBgmList().size(), 1u);
    EXPECT_EQ(m->currentBgm()->audioId, second);

    // A track fading out is no longer current: asked for again it starts afresh.
    m->stopBgm(1.0f);
    EXPECT_EQ(m->currentBgm(), nullptr);
    m->playBgm(STAGE_BGM[1]);
    EXPECT_NE(currentId(), second);
    // The old track's fade ends here without touching the new one of the same name, because the
    // two plays have separate records and keys.
    runSeconds(1.0f);
    EXPECT_EQ(audio().getState(second), AudioState::Error);
    EXPECT_EQ(m->getBgmList().size(), 1u);

    // stopAll ends a fade half-way; no step runs afterwards.
    m->stopBgm(1.0f);
    runSeconds(0.3f);
    m->stopAll();
    // Longer than the 0.7 s left of the fade, so a step still scheduled would have its turn within
    // this time.
    runSeconds(1.0f);
    EXPECT_TRUE(m->getBgmList().empty());
    EXPECT_EQ(audio().soundingCount(), 0);
}

// --- Effects -----------------------------------------------------------------------------------

TEST_F(AudioManagerTest, TwentyLoopingEffectsBlockTheNextUntilOneStops) {
    AudioManager* m = manager();
    // Looping effects never end by themselves, so the places stay taken until something stops
    // them.
    for (int i = 0; i < AudioManager::kMaxSfx; ++i) ASSERT_NE(m->playSfx(kKill, true), kInvalidAudioId) << i;
    EXPECT_EQ(m->playSfx(kClick), kInvalidAudioId);
    EXPECT_EQ(m->getSfxList().size(), 20u);
    EXPECT_EQ(audio().soundingCount(), 20);

    m->stopSfx(kKill);  // the first of that name only
    EXPECT_EQ(m->getSfxList().size(), 19u);
    EXPECT_NE(m->playSfx(kClick), kInvalidAudioId);
    EXPECT_EQ(m->playSfx(kClick), kInvalidAudioId);
    // Refused plays are not counted: 20 loops and one click were started, and the two clicks
    // refused at the limit leave the number at 21.
    EXPECT_EQ(m->getSfxStartedCount(), 21);
}

// The end of a sound travels from the backend through the engine's update to the manager, which
// then frees the place. Without that path the 20 places would fill up after 20 short effects.
TEST_F(AudioManagerTest, AnEffectLeavesTheListWhenItEnds) {
    AudioManager* m = manager();
    const int id = m->playSfx(kClick);
    ASSERT_NE(id, kInvalidAudioId);
    ASSERT_EQ(m->getSfxList().size(), 1u);
    EXPECT_EQ(m->getSfxList()[0]->name, kClick);
    EXPECT_TRUE(m->getSfxList()[0]->key.starts_with(std::string("audio_key_sfx_") + kClick + "_"));
    // The extra 0.1 s is two frames, enough for the engine to notice the end and report it.
    runSeconds(audio().getDuration(id) + 0.1f);
    EXPECT_TRUE(m->getSfxList().empty());
}

// A place must be taken only after the engine has accepted the sound. Both ways of being refused
// are tried: a file that does not exist, and an engine with no voice left.
TEST_F(AudioManagerTest, AnEffectTheEngineCannotStartHoldsNoPlace) {
    testsupport::TempDir dir;
    const std::string path = dir.file("sounds.json");
    testsupport::writeFile(path, R"({"BGM": [{"name": "gone", "file": "sounds/BGM/gone.mp3"}],
      "SFX": [{"name": "gone", "file": "sounds/SFX/gone.mp3"},
              {"name": "click", "file": "sounds/SFX/NSE-S321-0607.mp3"}]})");
    AudioManager* m = AudioManager::getInstance();
    ASSERT_TRUE(m->loadConfigFile(path));

    // A missing file, then every engine voice taken by sounds of others.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(m->playSfx("gone", true), kInvalidAudioId);
    m->playBgm("gone");
    EXPECT_EQ(m->currentBgm(), nullptr);
    // play2d is called on the engine directly and so gets a resolved path, not a catalogue name.
    const std::string clickPath = engine::FileUtils::getInstance()->fullPathForFilename(kClick);
    std::vector<int> others;
    // Played past the manager, these loops use up the engine's voices while the manager's own list
    // stays empty. The refusal that follows therefore comes from the engine and not from the limit
    // of 20.
    for (int i = 0; i < AudioEngine::kMaxVoices; ++i) others.push_back(audio().play2d(clickPath, true));
    EXPECT_EQ(m->playSfx("click"), kInvalidAudioId);
    EXPECT_TRUE(m->getSfxList().empty());
    for (int id : others) audio().stop(id);
    EXPECT_NE(m->playSfx("click"), kInvalidAudioId);
    EXPECT_EQ(m->getSfxList().size(), 1u);
}

// The engine can drop sounds without the manager being told. Before it applies the limit, playSfx
// has to discard entries whose sound is gone, or 20 dead entries would block effects for good.
TEST_F(AudioManagerTest, EffectsStoppedBehindTheManagersBackFreeTheirPlaces) {
    AudioManager* m = manager();
    for (int i = 0; i < AudioManager::kMaxSfx; ++i) m->playSfx(kKill, true);
    audio().stopAll();
    EXPECT_NE(m->playSfx(kClick), kInvalidAudioId);
    EXPECT_EQ(m->getSfxList().size(), 1u);
}

TEST_F(AudioManagerTest, StopPauseAndResumeActOnTheFirstEffectOfANameOrOnEvery) {
    AudioManager* m = manager();
    // The declarators run from left to right, so a is the older of the two sounds with the same
    // name and is the one a call by name finds first.
    const int a = m->playSfx(kKill, true), b = m->playSfx(kKill, true), c = m->playSfx(kClick, true);
    m->pauseSfx(kKill);
    EXPECT_EQ(audio().getState(a), AudioState::Paused);
    EXPECT_EQ(audio().getState(b), AudioState::Playing);
    // This call reaches all three effects. That a is paused already does no harm.
    m->pauseSfx("");
    for (int id : {a, b, c}) EXPECT_EQ(audio().getState(id), AudioState::Paused);
    m->resumeSfx(kClick);
    EXPECT_EQ(audio().getState(c), AudioState::Playing);
    // Resuming by name leaves the effects of other names paused.
    EXPECT_EQ(audio().getState(a), AudioState::Paused);
    m->resumeSfx("");
    for (int id : {a, b, c}) EXPECT_EQ(audio().getState(id), AudioState::Playing);

    m->stopSfx("");
    for (int id : {a, b, c}) EXPECT_EQ(audio().getState(id), AudioState::Error);
    EXPECT_TRUE(m->getSfxList().empty());
}

TEST_F(AudioManagerTest, PauseAllResumesExactlyWhatWasPlayingAndStopAllForgetsEverything) {
    AudioManager* m = manager();
    m->playBgm(kStory);
    const int music = currentId();
    // The next steps give the two loops different states: both are paused, then fx alone is
    // resumed. Just before pauseAll the music and fx are playing and pausedFx is not.
    const int fx = m->playSfx(kKill, true), pausedFx = m->playSfx(kKill, true);
    m->pauseSfx("");
    m->resumeSfx(kKill);  // the first one plays again
    m->pauseAll();
    for (int id : {music, fx, pausedFx}) EXPECT_EQ(audio().getState(id), AudioState::Paused);
    // resumeAll must go by what pauseAll itself paused. Resuming whatever is paused now would also
    // wake pausedFx.
    m->resumeAll();
    EXPECT_EQ(audio().getState(music), AudioState::Playing);
    EXPECT_EQ(audio().getState(fx), AudioState::Playing);
    EXPECT_EQ(audio().getState(pausedFx), AudioState::Paused);

    m->stopAll();
    EXPECT_TRUE(m->getBgmList().empty());
    EXPECT_TRUE(m->getSfxList().empty());
    EXPECT_EQ(audio().soundingCount(), 0);
}

// The game's random numbers must not depend on how many sounds were played. The test notes the
// first number after a seed, seeds again, uses the audio, and expects that same number to be still
// the next one.
TEST_F(AudioManagerTest, SchedulingKeysCountAndLeaveTheGameGeneratorAlone) {
    engine::Random::seed(2024);
    const int32_t expected = engine::Random::next();
    engine::Random::seed(2024);
    AudioManager* m = manager();
    std::set<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(m->playSfx(kClick), kInvalidAudioId) << i;
        // The plays share one name and no frame runs between them, so neither the name nor the
        // time could make the keys differ.
        keys.insert(m->getSfxList().back()->key);
        // Stopping the effects after every tenth play keeps at most ten in the list, so the limit
        // of 20 never refuses one.
        if (i % 10 == 9) m->stopSfx("");
    }
    // A fade schedules its steps, and those must not draw from the game's generator either.
    m->playBgm(kStory, 0, 0.3f);
    runSeconds(0.5f);
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_EQ(engine::Random::next(), expected);
}

// When the manager goes, its end callbacks and scheduled fade steps must go too, since a later one
// would run on a destroyed object.
TEST_F(AudioManagerTest, AManagerGoneLeavesNoSoundThatCallsBack) {
    AudioManager* m = manager();
    m->playSfx(kClick);
    m->playBgm(kStory, 0, 0.5f);
    AudioManager::resetInstance();
    EXPECT_EQ(audio().soundingCount(), 0);
    runSeconds(1.0f);  // no fade step and no end report may reach the old manager
}

// --- Switches ----------------------------------------------------------------------------------

TEST_F(AudioManagerTest, SwitchesSilenceWhatTheyCoverAndAreStored) {
    struct Case {
        const char* what;
        // The setter under test is held as a member pointer, so one loop body covers the three
        // switches.
        void (AudioManager::*set)(bool);
        bool musicPlays, effectsPlay;
        std::vector<const char*> storedOff;  // keys stored as "false"
    };
    const Case cases[] = {
        {"all", &AudioManager::setAudio, false, false, {KEY_AUDIO, KEY_AUDIO_BGM, KEY_AUDIO_SFX}},
        {"music", &AudioManager::setBgm, false, true, {KEY_AUDIO_BGM}},
        {"effects", &AudioManager::setSfx, true, false, {KEY_AUDIO_SFX}},
    };
    for (const Case& c : cases) {
        // Each case gets an empty store, otherwise switches stored by the case before would be
        // read. It is installed before the manager is made, because a new manager takes its
        // settings from the store.
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        AudioManager::resetInstance();
        AudioManager* m = manager();
        m->playBgm(kStory);
        const int music = currentId();
        const int fx = m->playSfx(kKill, true);
        (m->*c.set)(false);
        // What was playing and is now off has stopped.
        EXPECT_EQ(audio().getState(music) != AudioState::Error, c.musicPlays) << c.what;
        EXPECT_EQ(audio().getState(fx) != AudioState::Error, c.effectsPlay) << c.what;
        // Clears what survived the switch, so that the checks below speak about new plays and not
        // about sounds left over.
        m->stopAll();
        m->playBgm(kStory);
        EXPECT_EQ(m->currentBgm() != nullptr, c.musicPlays) << c.what;
        EXPECT_EQ(m->playSfx(kClick) != kInvalidAudioId, c.effectsPlay) << c.what;
        // An effect refused by its switch must not leave an entry in the list.
        EXPECT_EQ(m->getSfxList().empty(), !c.effectsPlay) << c.what;
        // The master switch writes the two others along with its own, while a single switch writes
        // just its own key.
        for (const char* key : c.storedOff) EXPECT_EQ(storedText(key), "false") << c.what << " " << key;

        // Read again at the next start; on again, the music waits for the next playBgm.
        AudioManager::resetInstance();
        // A new manager over the same store stands for the next start of the game.
        m = manager();
        EXPECT_EQ(m->getBgm(), c.musicPlays) << c.what;
        EXPECT_EQ(m->getSfx(), c.effectsPlay) << c.what;
        // With the music off this call is forgotten, not queued: switching on again starts nothing
        // until playBgm is called once more.
        m->playBgm(kStory);
        (m->*c.set)(true);
        EXPECT_EQ(m->currentBgm() != nullptr, c.musicPlays) << c.what;
        m->playBgm(kStory);
        EXPECT_NE(m->currentBgm(), nullptr) << c.what;
        for (const char* key : c.storedOff) EXPECT_EQ(storedText(key), "true") << c.what << " " << key;
    }
}

// The switches are on by default, so setting them to true is no change. The keys stay unwritten,
// and the default goes on applying.
TEST_F(AudioManagerTest, AnUnchangedSwitchWritesNothing) {
    AudioManager* m = manager();
    m->setAudio(true);
    m->setBgm(true);
    m->setSfx(true);
    for (const char* key : {KEY_AUDIO, KEY_AUDIO_BGM, KEY_AUDIO_SFX}) EXPECT_EQ(storedText(key), "absent") << key;
}

// --- Volumes -----------------------------------------------------------------------------------

TEST_F(AudioManagerTest, AVolumeNotSavedChangesOnlyWhatPlays) {
    AudioManager* m = manager();
    m->playBgm(kStory);
    const int fx = m->playSfx(kKill, true);
    // Written straight to the store after the manager has read it, this gives a value that differs
    // from both the manager's volume and the one set next. An unwanted save would replace the 0.9.
    engine::SettingsStore::shared().setFloat(KEY_AUDIO_BGM_VOLUME, 0.9f);

    m->setBgmVolume(0.5f, false);
    EXPECT_FLOAT_EQ(audio().getVolume(currentId()), 0.5f);
    EXPECT_FLOAT_EQ(m->getBgmVolume(), 0.5f);
    EXPECT_EQ(storedText(KEY_AUDIO_BGM_VOLUME), "0.9");
    // Music and effect volumes are separate, so the effect keeps the default of 1.
    EXPECT_FLOAT_EQ(audio().getVolume(fx), 1);

    m->setSfxVolume(0.25f, true);
    EXPECT_FLOAT_EQ(audio().getVolume(fx), 0.25f);
    EXPECT_EQ(storedText(KEY_AUDIO_SFX_VOLUME), "0.25");
    // A new effect starts at the current effect volume; the setter changes more than the sounds
    // already playing.
    EXPECT_FLOAT_EQ(audio().getVolume(m->playSfx(kClick)), 0.25f);

    // The master volume sets both, and stores all three when saved.
    m->setVolume(0.4f, true);
    EXPECT_FLOAT_EQ(audio().getVolume(currentId()), 0.4f);
    EXPECT_FLOAT_EQ(audio().getVolume(fx), 0.4f);
    for (const char* key : {KEY_AUDIO_VOLUME, KEY_AUDIO_BGM_VOLUME, KEY_AUDIO_SFX_VOLUME})
        EXPECT_EQ(storedText(key), "0.4") << key;

    // Values outside 0..1 are brought into it; one that is not a number changes nothing.
    m->setBgmVolume(3, true);
    // 3 is cut to 1 before it is stored as well, which the last line of this test checks.
    EXPECT_FLOAT_EQ(m->getBgmVolume(), 1);
    m->setSfxVolume(-2, false);
    EXPECT_FLOAT_EQ(m->getSfxVolume(), 0);
    // NaN fails every comparison, so a plain clamp would let it through. It has to be refused
    // before it reaches the volumes or the store, hence the 0.4 and the "1" below.
    m->setVolume(std::nanf(""), true);
    EXPECT_FLOAT_EQ(m->getVolume(), 0.4f);
    EXPECT_EQ(storedText(KEY_AUDIO_BGM_VOLUME), "1");
}

TEST_F(AudioManagerTest, StoredVolumesReadIntoZeroToOne) {
    struct Case {
        const char* stored;  // null: never stored
        float read;
    };
    // Finite numbers are brought to the nearer end, so 5 gives 1 and -1 gives 0. Text that is no
    // number, and a key never stored, give the default of 1.
    const Case cases[] = {{"5", 1}, {"-1", 0}, {"x", 1}, {"0.25", 0.25f}, {"", 1}, {"nan", 1}, {"inf", 1}, {nullptr, 1}};
    for (const Case& c : cases) {
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        for (const char* key : {KEY_AUDIO_VOLUME, KEY_AUDIO_BGM_VOLUME, KEY_AUDIO_SFX_VOLUME})
            if (c.stored) engine::SettingsStore::shared().setString(key, c.stored);
        // The stored text is in place before the new manager is made; an existing one would not
        // look at it again.
        AudioManager::resetInstance();
        AudioManager* m = manager();
        const std::string label = c.stored ? c.stored : "(none)";
        EXPECT_FLOAT_EQ(m->getVolume(), c.read) << label;
        EXPECT_FLOAT_EQ(m->getBgmVolume(), c.read) << label;
        EXPECT_FLOAT_EQ(m->getSfxVolume(), c.read) << label;
        m->playBgm(kStory);
        // The track plays at the music volume alone. With 0.25 stored for all three keys the
        // engine gets 0.25, where multiplying by the master volume would give 0.0625.
        EXPECT_FLOAT_EQ(audio().getVolume(currentId()), c.read) << label;
        m->stopAll();
    }
}

// --- Preloading -------------------------------------------------------------------------------

// The silent backend, noting each file it is asked to read.
class LoadCountingBackend : public engine::AudioBackend {
public:
    // The vector belongs to the caller and is not copied, so it must be alive whenever load can be
    // called.
    explicit LoadCountingBackend(std::vector<std::string>* loads) : loads_(loads) {}
    double load(const std::string& path) override {
        // Noted before the real load, so a file that fails to load counts too, and one read twice
        // counts twice.
        loads_->push_back(path);
        return inner_->load(path);
    }
    bool start(int id, const std::string& path, bool loop, float volume) override {
        // From here on the calls pass through unchanged, so sounds start, move and end just as
        // with the silent backend itself.
        return inner_->start(id, path, loop, volume);
    }
    void stop(int id) override { inner_->stop(id); }
    void pause(int id) override { inner_->pause(id); }
    void resume(int id) override { inner_->resume(id); }
    void setVolume(int id, float volume) override { inner_->setVolume(id, volume); }
    bool seek(int id, double seconds) override { return inner_->seek(id, seconds); }
    double position(int id) const override { return inner_->position(id); }
    void uncache(const std::string& path) override { inner_->uncache(path); }
    void uncacheAll() override { inner_->uncacheAll(); }
    void update(double dt, std::vector<int>& finished) override { inner_->update(dt, finished); }

private:
    std::vector<std::string>* loads_;
    std::unique_ptr<engine::AudioBackend> inner_ = engine::createSilentAudioBackend();
};

TEST_F(AudioManagerTest, PreloadingReadsTheFilesOfOneEntryOrOfAKind) {
    std::vector<std::string> loads;
    // The backend is exchanged before the manager is created, so that all of its reads go through
    // the counter.
    AudioEngine::setBackend(std::make_unique<LoadCountingBackend>(&loads));
    AudioManager* m = manager();
    struct Case {
        const char* what;
        void (AudioManager::*preload)(const std::string&);
        const char* name;
        size_t files;
    };
    // A name is looked up in the list of its own kind, so an effect asked as music reads nothing.
    // The count of 20 includes kStory although the first case has read it already: a repeated
    // preload asks the backend again.
    const Case cases[] = {{"one track", &AudioManager::preloadBgm, kStory, 1},
                          {"an effect asked as music", &AudioManager::preloadBgm, kClick, 0},
                          {"an unknown effect", &AudioManager::preloadSfx, "sounds/SFX/none.mp3", 0},
                          {"every track", &AudioManager::preloadBgm, "", 20},
                          {"every effect", &AudioManager::preloadSfx, "", 48}};
    for (const Case& c : cases) {
        // Clearing first makes the count belong to this one call.
        loads.clear();
        (m->*c.preload)(c.name);
        EXPECT_EQ(loads.size(), c.files) << c.what;
        // Preloading reads files and must not start any sound.
        EXPECT_EQ(audio().soundingCount(), 0) << c.what;
    }
    loads.clear();
    m->preloadAll();
    // 20 tracks and 48 effects make 68. Counting distinct paths also shows that no file is shared
    // between entries.
    EXPECT_EQ(std::set<std::string>(loads.begin(), loads.end()).size(), 68u);
}

// --- The names the game plays ------------------------------------------------------------------

std::set<std::string> names(const std::vector<std::shared_ptr<SmartAudioInfo>>& infos) {
    // A set gives quick membership tests, and a name listed twice appears in it once.
    std::set<std::string> out;
    for (const auto& info : infos) out.insert(info->name);
    return out;
}

// A name missing from the catalogue would just be silent in the game. The names are therefore
// checked twice: those from the tables and the lists here by playing them, and those found in the
// source text by looking them up.
TEST_F(AudioManagerTest, EveryNameTheGamePlaysIsInTheListOfItsKindAndPlays) {
    std::vector<std::string> music(std::begin(STAGE_BGM), std::end(STAGE_BGM));
    for (const char* name : {"sounds/BGM/NSR-473-24.mp3", "sounds/BGM/NSC-SC-9806.mp3", "sounds/BGM/NSF-434-06.mp3",
                             "sounds/BGM/SUB-MIX1-957.mp3", "sounds/BGM/NSF-190-17.mp3", "sounds/BGM/NSF-380-10.mp3",
                             // effects by their folder, but the opening starts them as music
                             "sounds/SFX/school-chime1.mp3", "sounds/SFX/NSC-SC-0010.mp3"})
        music.emplace_back(name);
    std::vector<std::string> effects(std::begin(CHARA_ATK_SFX), std::end(CHARA_ATK_SFX));
    effects.insert(effects.end(), std::begin(SP_CHARA_ATK_SFX), std::end(SP_CHARA_ATK_SFX));
    for (const char* name : {HERO_ATK_SFX, HERO_BIRTH_SFX, KILL_SFX, BOSS_TAP_SFX, "sounds/SFX/NSE-S321-0607.mp3",
                             "sounds/SFX/NSE-S431-025.mp3", "sounds/SFX/SUB-MIX1-430.mp3", "sounds/SFX/NSE-S421-106.mp3",
                             "sounds/SFX/NSE-S371-026.mp3", "sounds/SFX/question1.mp3", "sounds/SFX/incorrect1.mp3",
                             "sounds/SFX/tsukutsukuboushi-cry1.mp3", "sounds/SFX/broadcasting-start1.mp3"})
        effects.emplace_back(name);

    AudioManager* m = manager();
    const std::set<std::string> bgm = names(m->getBgmInfos()), sfx = names(m->getSfxInfos());
    for (const std::string& name : music) {
        EXPECT_TRUE(bgm.count(name)) << name << " is not among the music";
        m->playBgm(name);
        // playBgm leaves the old track current when a name fails, so a track being there is not
        // enough and its name must match.
        EXPECT_TRUE(m->currentBgm() && m->currentBgm()->name == name) << name << " does not play";
    }
    for (const std::string& name : effects) {
        EXPECT_TRUE(sfx.count(name)) << name << " is not among the effects";
        EXPECT_NE(m->playSfx(name), kInvalidAudioId) << name << " does not play";
        // Frees the place at once, so the limit of 20 cannot refuse a later name in this loop.
        m->stopSfx("");
    }

    // Whatever sound a source file of the game names is in the catalogue too.
    // Every quoted text that starts with "sounds/" and ends in ".mp3".
    auto soundNames = [](const std::string& text) {
        std::vector<std::string> names;
        // For the text "sounds/a.mp3" with its quotes, the opening quote is at 0 and the closing
        // one at 13, so the 12 characters from 1 are taken. The search then goes on one character
        // after the opening quote.
        for (size_t at = text.find("\"sounds/"); at != std::string::npos; at = text.find("\"sounds/", at + 1)) {
            const size_t end = text.find('"', at + 1);
            // No closing quote is left in the text, so no later match could be complete either.
            if (end == std::string::npos) break;
            const std::string name = text.substr(at + 1, end - at - 1);
            // Leaves out bare prefixes such as "sounds/" that code may join with a file name. A
            // space or line break means the two quotes do not enclose one plain file name.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0 &&
                name.find_first_of(" \n") == std::string::npos)
                names.push_back(name);
        }
        return names;
    };
    int found = 0;
    // The iterator throws if the folder is missing, so a wrong QM_SOURCE_DIR fails the test
    // instead of finding nothing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(QM_SOURCE_DIR) + "/game")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& name : soundNames(text)) {
            // The source text does not tell whether a name is played as music or as an effect, so
            // either list will do.
            EXPECT_TRUE(bgm.count(name) || sfx.count(name)) << name << " in " << entry.path();
            ++found;
        }
    }
    // If the scan stopped finding names, the loop above would pass without checking anything.
    // Repeated names count each time.
    EXPECT_GT(found, 40);
}

}  // namespace
