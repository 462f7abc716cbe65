// The SDL_mixer backend on SDL's dummy audio driver (no sound card): sounds are decoded, played
// in real time and report their ends through the same engine.
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/AudioEngine.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::kInvalidAudioId;
using namespace std::chrono_literals;

class SdlAudioBackendTest : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because ASSERT_TRUE returns from the function on
    // failure, which needs a void function.
    void SetUp() override {
        testsupport::Mp3Layout layout;
        layout.frames = testsupport::mp3FramesFor(0.2);
        mp3Seconds = testsupport::mp3Seconds(layout);
        testsupport::writeFile(dir.file("short.mp3"), testsupport::silentMp3(layout));
        testsupport::writeFile(dir.file("short.wav"), testsupport::silentWav(4410, 22050));  // 0.2 s
        auto backend = engine::createSdlAudioBackend();
        ASSERT_TRUE(backend) << "the dummy audio driver should always open";
        // The engine takes ownership of the backend, so the device is held for as long as this
        // engine lives, and each test gets a new pair.
        audio = std::make_unique<AudioEngine>(std::move(backend));
    }

    // Plays frames in real time until `done` or the limit (a slow machine only takes longer).
    bool playUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        // A steady clock is used so that a change of the system time cannot shorten or stretch the
        // limit.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            // The step given to the engine is a nominal frame, longer than the 5 ms sleep, so the
            // frame times passed in do not add up to the real time spent.
            audio->update(1.0f / 60);
            std::this_thread::sleep_for(5ms);
        }
        // Asks once more, so a condition that came true in the last frame before the limit still
        // counts.
        return done();
    }

    // Declared before the engine so that the sound files outlive it.
    testsupport::TempDir dir;
    std::unique_ptr<AudioEngine> audio;
    double mp3Seconds = 0;
};

TEST_F(SdlAudioBackendTest, DecodedSoundsPlayToTheirEnd) {
    for (const char* name : {"short.mp3", "short.wav"}) {
        int id = audio->play2d(dir.file(name), false, 0.5f);
        ASSERT_NE(id, kInvalidAudioId) << name;
        // An MP3 frame at 44.1 kHz lasts about 0.026 s and the file holds whole frames, so its
        // length can differ from 0.2 s. The tolerance is a little over two frames.
        EXPECT_NEAR(audio->getDuration(id), 0.2, 0.06) << name;
        bool ended = false;
        // Stays false if the report carries another id, so the wait below also checks which sound
        // ended.
        audio->setFinishCallback(id, [&](int endedId, const std::string&) { ended = endedId == id; });
        EXPECT_EQ(audio->getState(id), AudioState::Playing);
        EXPECT_TRUE(playUntil([&] { return ended; })) << name;
        EXPECT_EQ(audio->getState(id), AudioState::Error);
    }
}

TEST_F(SdlAudioBackendTest, LoopsPausesRewindsAndStopsNeverReportAnEnd) {
    int loop = audio->play2d(dir.file("short.wav"), true);
    int stopped = audio->play2d(dir.file("short.wav"));
    ASSERT_NE(loop, kInvalidAudioId);
    ASSERT_NE(stopped, kInvalidAudioId);
    int ends = 0;
    audio->setFinishCallback(loop, [&](int, const std::string&) { ++ends; });
    audio->setFinishCallback(stopped, [&](int, const std::string&) { ++ends; });
    audio->stop(stopped);
    audio->pause(loop);
    EXPECT_EQ(audio->getState(loop), AudioState::Paused);
    // Moving the position of a paused sound must succeed without starting it again, hence the
    // second look at the state.
    EXPECT_TRUE(audio->setCurrentTime(loop, 0.1f));
    EXPECT_EQ(audio->getState(loop), AudioState::Paused);
    audio->resume(loop);
    EXPECT_TRUE(audio->setCurrentTime(loop, 0));
    // The condition is never true, so this simply plays for the full 600 ms. That also gives the
    // stopped sound, only 0.2 s long, ample time to report wrongly.
    playUntil([] { return false; }, 600ms);  // three times round
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(audio->getState(loop), AudioState::Playing);
    audio->stopAll();
    EXPECT_EQ(audio->soundingCount(), 0);
}

TEST_F(SdlAudioBackendTest, OnlyOneDeviceBackendAtATime) {
    testsupport::LogCapture log;
    // The fixture's engine already holds the device, so a second request gives an empty result and
    // a log line instead of a second backend.
    EXPECT_FALSE(engine::createSdlAudioBackend());
    EXPECT_TRUE(log.contains("already open"));
}

}  // namespace
