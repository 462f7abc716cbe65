/*
 * Plays generated sounds through the engine on the silent backend, where time moves only by the
 * seconds passed to update, so ends, pauses, loops and rewinds can be checked without waiting. A
 * test starts a sound, attaches a finish callback to the returned id, steps time and then looks at
 * what the callback recorded. The fixture gives each test its own engine, while the last two tests
 * work on the shared instance and so reset it before and after use.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scene/Director.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::kInvalidAudioId;
using testsupport::Mp3Layout;

// The silent backend over a folder of generated sounds, named as the game names them.
class AudioEngineTest : public ::testing::Test {
protected:
    // Builds the files before any sound is asked for: a click of about one second, a chime of half
    // a second and a file that is no sound.
    AudioEngineTest() : audio(engine::createSilentAudioBackend()) {
        std::filesystem::create_directories(dir.file("sounds/SFX"));
        Mp3Layout oneSecond;
        oneSecond.frames = testsupport::mp3FramesFor(1.0);
        // An MP3 holds whole frames, so its length is rarely a round number. The tests measure
        // against this computed length instead of 1.0.
        clickSeconds = testsupport::mp3Seconds(oneSecond);
        testsupport::writeFile(dir.file("sounds/SFX/click.mp3"), testsupport::silentMp3(oneSecond));
        testsupport::writeFile(dir.file("sounds/SFX/chime.wav"), testsupport::silentWav(11025, 22050));  // 0.5 s
        testsupport::writeFile(dir.file("sounds/SFX/broken.mp3"), "not a sound at all");
        // Maps a game path into the temporary folder and answers an empty string when nothing
        // exists there, which is how a missing file reaches the engine.
        audio.setPathResolver([this](const std::string& file) {
            std::string path = dir.file(file);
            return std::filesystem::exists(path) ? path : std::string();
        });
    }

    // Runs frames of `dt` until `seconds` have passed.
    void run(double seconds, float dt = 1.0f / 60) {
        // The small slack keeps rounding in the summed steps from adding a frame. With the default
        // step, run(0.5) makes 30 updates, and a run overshoots by less than one frame.
        for (double t = 0; t + 1e-9 < seconds; t += dt) audio.update(dt);
    }

    // Declared before the engine, so it is built first and destroyed last. The path resolver held
    // by the engine reads it through the captured fixture.
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    AudioEngine audio;
    double clickSeconds = 0;
};

TEST_F(AudioEngineTest, ASoundEndsWhenItsLengthHasPlayedAndReportsOnce) {
    int id = audio.play2d("sounds/SFX/click.mp3", false, 0.8f);
    ASSERT_NE(id, kInvalidAudioId);
    EXPECT_EQ(audio.getState(id), AudioState::Playing);
    EXPECT_FLOAT_EQ(audio.getDuration(id), static_cast<float>(clickSeconds));
    std::vector<std::pair<int, std::string>> ended;
    audio.setFinishCallback(id, [&](int endedId, const std::string& file) { ended.emplace_back(endedId, file); });

    // One long step stops 0.01 s short of the end. The next step of 0.02 s crosses it, so the
    // report has to come from exactly that update.
    audio.update(static_cast<float>(clickSeconds) - 0.01f);
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(audio.getCurrentTime(id), clickSeconds - 0.01, 1e-4);
    audio.update(0.02f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::pair<int, std::string>{id, "sounds/SFX/click.mp3"}));
    // A finished id is no longer known to the engine, so it gives the same state as an invalid id.
    EXPECT_EQ(audio.getState(id), AudioState::Error);
    audio.update(5);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(audio.soundingCount(), 0);
}

TEST_F(AudioEngineTest, EndingTimeDoesNotDependOnTheFrameRate) {
    // The steps run from much finer than the sound to half its length. At 0.25 s the chime may end
    // in the second or the third frame, and both fall within the bounds below.
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144, 0.25f}) {
        double endedAt = -1, now = 0;
        int id = audio.play2d("sounds/SFX/chime.wav");
        audio.setFinishCallback(id, [&](int, const std::string&) { endedAt = now; });
        // The limit of 2 s ends the loop if no report comes. endedAt is then still -1 and fails
        // the first check.
        while (endedAt < 0 && now < 2) {
            now += dt;  // the time at the end of the frame being updated
            audio.update(dt);
        }
        EXPECT_GE(endedAt, 0.5) << dt;
        EXPECT_LT(endedAt, 0.5 + dt + 1e-6) << dt;
    }
}

TEST_F(AudioEngineTest, PausedSoundsHoldTheirPlaceAndPauseAllSparesTheOnesPausedAlone) {
    int a = audio.play2d("sounds/SFX/click.mp3");
    int b = audio.play2d("sounds/SFX/click.mp3");
    int ended = 0;
    audio.setFinishCallback(a, [&](int, const std::string&) { ++ended; });
    audio.setFinishCallback(b, [&](int, const std::string&) { ++ended; });
    run(0.5);
    // The order matters: b is paused by its own call before pauseAll, so resumeAll must bring back
    // a and leave b alone.
    audio.pause(b);
    audio.pauseAll();
    EXPECT_EQ(audio.getState(a), AudioState::Paused);
    // Ten seconds is far longer than the click, so a paused sound that still counted time would
    // have ended here.
    run(10);
    EXPECT_EQ(ended, 0);
    audio.resumeAll();
    EXPECT_EQ(audio.getState(a), AudioState::Playing);
    EXPECT_EQ(audio.getState(b), AudioState::Paused);  // paused on its own: stays paused
    // Half a second was played before the pause. The rest of the length plus a margin of 0.05 s
    // finishes a, while b waits for its own resume.
    run(clickSeconds - 0.5 + 0.05);
    EXPECT_EQ(ended, 1);
    audio.resume(b);
    run(clickSeconds - 0.5 + 0.05);
    EXPECT_EQ(ended, 2);
}

TEST_F(AudioEngineTest, LoopsNeverEndAndRewindingStartsTheLengthAgain) {
    int music = audio.play2d("sounds/SFX/chime.wav", true);
    bool musicEnded = false;
    audio.setFinishCallback(music, [&](int, const std::string&) { musicEnded = true; });
    run(3.2);
    EXPECT_FALSE(musicEnded);
    EXPECT_TRUE(audio.isLoop(music));
    // The chime lasts 0.5 s, so 3.2 s is six full rounds and 0.2 s of the seventh. The tolerance
    // is one frame, because run may overshoot by up to that much.
    EXPECT_NEAR(audio.getCurrentTime(music), 0.2, 1.0 / 60 + 1e-6);

    int click = audio.play2d("sounds/SFX/click.mp3");
    bool clickEnded = false;
    audio.setFinishCallback(click, [&](int, const std::string&) { clickEnded = true; });
    run(0.75);
    EXPECT_TRUE(audio.setCurrentTime(click, 0));
    EXPECT_FLOAT_EQ(audio.getCurrentTime(click), 0);
    // Together with the 0.75 s before the rewind this is well past one length, so the click
    // survives only if its count restarted. The next 0.2 s takes it 0.1 s past the new end.
    run(clickSeconds - 0.1);
    EXPECT_FALSE(clickEnded);
    run(0.2);
    EXPECT_TRUE(clickEnded);

    int again = audio.play2d("sounds/SFX/click.mp3");
    // A negative time, a time past the end and an unknown id are each refused.
    EXPECT_FALSE(audio.setCurrentTime(again, -1));
    EXPECT_FALSE(audio.setCurrentTime(again, static_cast<float>(clickSeconds) + 1));
    EXPECT_FALSE(audio.setCurrentTime(kInvalidAudioId, 0));
}

TEST_F(AudioEngineTest, StoppedSoundsNeverReportAnEnd) {
    int ended = 0;
    int a = audio.play2d("sounds/SFX/click.mp3");
    int b = audio.play2d("sounds/SFX/chime.wav");
    int c = audio.play2d("sounds/SFX/chime.wav");
    for (int id : {a, b, c}) audio.setFinishCallback(id, [&](int, const std::string&) { ++ended; });
    audio.stop(a);
    EXPECT_EQ(audio.getState(a), AudioState::Error);
    audio.stopAll();
    run(3);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(audio.soundingCount(), 0);
    int d = audio.play2d("sounds/SFX/chime.wav");
    audio.setFinishCallback(d, [&](int, const std::string&) { ++ended; });
    // Dropping the cache also ends the chime that is playing, and like a stop it does so without a
    // report, even though 1 s is twice its length.
    audio.uncacheAll();
    run(1);
    EXPECT_EQ(ended, 0);
}

TEST_F(AudioEngineTest, ACallbackMayStartTheNextSound) {
    std::vector<int> order;
    // A std::function, because the callback has to name itself to attach itself to the next sound.
    // It starts that sound from inside update, so the engine must accept new sounds while it is
    // reporting ends.
    std::function<void(int, const std::string&)> chain = [&](int id, const std::string&) {
        order.push_back(id);
        if (order.size() < 3) {
            int next = audio.play2d("sounds/SFX/chime.wav");
            audio.setFinishCallback(next, chain);
        }
    };
    audio.setFinishCallback(audio.play2d("sounds/SFX/chime.wav"), chain);
    // Three chimes in a row take 1.5 s. The extra 0.1 s covers the part of a frame that can be
    // lost at each change of sound.
    run(1.6);
    EXPECT_EQ(order.size(), 3u);
    // Compares neighbours only: a new sound must not get the id of the one whose callback started
    // it.
    EXPECT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end());  // fresh ids
}

TEST_F(AudioEngineTest, SoundsEndingInTheSameFrameReportInTheOrderTheyStarted) {
    std::vector<int> started, ended;
    for (int i = 0; i < 5; ++i) {
        started.push_back(audio.play2d("sounds/SFX/chime.wav"));
        audio.setFinishCallback(started.back(), [&](int id, const std::string&) { ended.push_back(id); });
    }
    // A single step of 1 s passes the end of all five at once, so only the engine's own ordering
    // decides the sequence of reports.
    audio.update(1);
    EXPECT_EQ(ended, started);
}

TEST_F(AudioEngineTest, VolumesStayBetweenZeroAndOne) {
    int id = audio.play2d("sounds/SFX/click.mp3", false, 0.25f);
    EXPECT_FLOAT_EQ(audio.getVolume(id), 0.25f);
    // Values outside the range go to the nearer limit, such as 1.5 to 1 and -1 to 0. NaN compares
    // false with everything, so a plain pair of comparisons could let it through; here it must
    // become 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-1, 0}, {std::nanf(""), 0}, {1, 1}, {0, 0}};
    for (auto [in, out] : cases) {
        audio.setVolume(id, in);
        EXPECT_FLOAT_EQ(audio.getVolume(id), out) << in;
    }
    // The starting volume passed to play2d is limited in the same way, so 7 becomes 1.
    EXPECT_FLOAT_EQ(audio.getVolume(audio.play2d("sounds/SFX/click.mp3", false, 7)), 1);
}

TEST_F(AudioEngineTest, FilesThatCannotPlayGiveNoIdAndAreLoggedOnce) {
    const char* files[] = {"sounds/SFX/missing.mp3", "sounds/SFX/broken.mp3", ""};
    for (const char* file : files) {
        EXPECT_EQ(audio.play2d(file), kInvalidAudioId) << file;
        // The second attempt must fail like the first, yet add no second log line for the missing
        // file, as the count below checks.
        EXPECT_EQ(audio.play2d(file), kInvalidAudioId) << file;
    }
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("missing.mp3") != std::string::npos; }),
              1);
    EXPECT_EQ(audio.getState(kInvalidAudioId), AudioState::Error);
    // Calls on the invalid id must simply return. There is no result to compare.
    audio.stop(kInvalidAudioId);
    audio.pause(kInvalidAudioId);
    audio.setFinishCallback(kInvalidAudioId, [](int, const std::string&) {});

    // Starts as true so that the first check proves the callback ran and reported failure. Both
    // checks follow directly, so preload must call back before it returns or at the latest within
    // the call.
    bool ok = true;
    audio.preload("sounds/SFX/missing.mp3", [&](bool loaded) { ok = loaded; });
    EXPECT_FALSE(ok);
    audio.preload("sounds/SFX/click.mp3", [&](bool loaded) { ok = loaded; });
    EXPECT_TRUE(ok);
}

TEST_F(AudioEngineTest, ThereIsALimitToSoundsAtOnce) {
    // Looping sounds keep their places for the whole test. Once all are taken a further play is
    // refused rather than replacing one, and stopAll frees the places again.
    for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ASSERT_NE(audio.play2d("sounds/SFX/chime.wav", true), kInvalidAudioId);
    EXPECT_EQ(audio.play2d("sounds/SFX/chime.wav"), kInvalidAudioId);
    audio.stopAll();
    EXPECT_NE(audio.play2d("sounds/SFX/chime.wav"), kInvalidAudioId);
}

TEST(AudioEngineInstance, IsSilentUntilAHostInstallsADevice) {
    testsupport::LogCapture log;
    AudioEngine::reset();
    EXPECT_EQ(AudioEngine::instance().play2d("/nonexistent.mp3"), kInvalidAudioId);
    // A null backend is accepted, and the instance can still be used afterwards with nothing
    // sounding.
    AudioEngine::setBackend(nullptr);
    EXPECT_EQ(AudioEngine::instance().soundingCount(), 0);
    AudioEngine::reset();
}

TEST(AudioEngineInstance, TheDirectorsFramesEndSounds) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    testsupport::writeFile(dir.file("chime.wav"), testsupport::silentWav(11025, 22050));  // 0.5 s
    AudioEngine::reset();
    engine::Director::resetInstance();
    auto* director = engine::Director::getInstance();
    // No path resolver is set on the shared instance here, so the full path is given.
    int id = AudioEngine::instance().play2d(dir.file("chime.wav"));
    ASSERT_NE(id, kInvalidAudioId);
    int ended = 0;
    AudioEngine::instance().setFinishCallback(id, [&](int, const std::string&) { ++ended; });
    // 29 frames are about 0.483 s and two more make about 0.517 s. The checks stand on either side
    // of frame 30, which falls on the 0.5 s length itself, where rounding could decide.
    for (int frame = 0; frame < 29; ++frame) director->mainLoop(1.0f / 60);
    EXPECT_EQ(ended, 0);
    for (int frame = 0; frame < 2; ++frame) director->mainLoop(1.0f / 60);
    EXPECT_EQ(ended, 1);
    engine::Director::resetInstance();
    AudioEngine::reset();
}

}  // namespace
