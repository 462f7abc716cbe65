/*
 * Builds MP3 and WAV files in memory and checks the format, length, sample rate and channels read
 * from their bytes. The expected MP3 length is computed from the same layout that generated the
 * file, so a case only describes what differs from the default layout. Bytes that are neither
 * format, and a file that does not exist, must give an empty result.
 */
#include "engine/audio/SoundFileInfo.h"

#include <gtest/gtest.h>

#include "support/SoundFixtures.h"

namespace {

using engine::readSoundFileInfo;
using engine::SoundFileInfo;
using testsupport::Mp3Layout;

// The name appears in failure messages, since the layouts themselves are hard to tell apart there.
struct Mp3Case {
    const char* name;
    Mp3Layout layout;
};

TEST(SoundFileInfo, MpegLengthComesFromItsFrames) {
    // Starts from the default layout and applies one change, so each row below shows only the
    // fields it varies.
    auto layout = [](auto change) {
        Mp3Layout s;
        change(s);
        return s;
    };
    const Mp3Case cases[] = {
        {"44.1 kHz mono 128 kbit/s", layout([](Mp3Layout&) {})},
        {"48 kHz stereo 320 kbit/s", layout([](Mp3Layout& s) { s.sampleRate = 48000; s.bitrateKbps = 320; s.mono = false; s.frames = 200; })},
        {"32 kHz 32 kbit/s", layout([](Mp3Layout& s) { s.sampleRate = 32000; s.bitrateKbps = 32; s.frames = 3; })},
        {"MPEG-2 22.05 kHz", layout([](Mp3Layout& s) { s.sampleRate = 22050; s.bitrateKbps = 64; s.frames = 77; })},
        {"MPEG-2.5 8 kHz", layout([](Mp3Layout& s) { s.sampleRate = 8000; s.bitrateKbps = 8; s.frames = 14; })},
        {"one frame", layout([](Mp3Layout& s) { s.frames = 1; })},
        {"ID3 tags at both ends", layout([](Mp3Layout& s) { s.id3v2 = true; s.id3v1 = true; s.frames = 1000; })},
        {"encoder Info frame", layout([](Mp3Layout& s) { s.infoFrame = true; s.frames = 123; })},
        {"garbage after the first frame", layout([](Mp3Layout& s) { s.junkAfterFirstFrame = "\xff\xfb\x90junk\xff"; s.frames = 40; })},
    };
    for (const auto& c : cases) {
        auto info = readSoundFileInfo(testsupport::silentMp3(c.layout));
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->format, SoundFileInfo::Format::Mpeg) << c.name;
        // The tolerance is far below one frame, so an estimate from file size and bit rate would
        // not do. One default frame is 1152 samples at 44100 Hz, about 0.0261 s.
        EXPECT_NEAR(info->seconds, testsupport::mp3Seconds(c.layout), 1e-9) << c.name;
        EXPECT_EQ(info->sampleRate, c.layout.sampleRate) << c.name;
        EXPECT_EQ(info->channels, c.layout.mono ? 1 : 2) << c.name;
    }
}

TEST(SoundFileInfo, WaveLengthComesFromItsDataChunk) {
    // A frame here is one sample for each channel, so the length is frames / rate whatever the
    // channels and bits.
    struct WaveCase {
        int frames, rate, channels, bits;
    };
    // 66150 frames at 44100 Hz are 1.5 s even in stereo. The row with no frames is still a valid
    // sound, of length zero.
    const WaveCase cases[] = {{22050, 22050, 1, 16}, {66150, 44100, 2, 16}, {800, 8000, 1, 8}, {0, 44100, 2, 16}};
    for (const auto& c : cases) {
        auto info = readSoundFileInfo(testsupport::silentWav(c.frames, c.rate, c.channels, c.bits));
        ASSERT_TRUE(info) << c.frames;
        EXPECT_EQ(info->format, SoundFileInfo::Format::Wave);
        EXPECT_DOUBLE_EQ(info->seconds, static_cast<double>(c.frames) / c.rate);
        EXPECT_EQ(info->channels, c.channels);
    }
    // A data chunk that claims more than the file holds counts what is there.
    std::string cut = testsupport::silentWav(22050);
    // The header stays whole, so slightly less than half of the samples remain. That is why the
    // result is only near 0.5 s.
    cut.resize(cut.size() / 2);
    EXPECT_NEAR(readSoundFileInfo(cut)->seconds, 0.5, 0.01);
}

TEST(SoundFileInfo, OtherBytesAreNotSound) {
    // Three bytes from the start of a real MP3, one short of the four that a frame header needs.
    std::string lonelyHeader = testsupport::silentMp3(Mp3Layout{}).substr(0, 3);
    const std::string cases[] = {"", "ID3", "hello, world", std::string(5000, '\xff'), lonelyHeader,
                                 "RIFF\x10\0\0\0WAVEdata", std::string("\x89PNG\r\n\x1a\n", 8)};
    // Failures print the size, because the bytes may not be printable.
    for (const auto& bytes : cases) EXPECT_FALSE(readSoundFileInfo(bytes)) << bytes.size();
    EXPECT_FALSE(engine::readSoundFileInfoFromFile("/nonexistent/sound.mp3"));
}

}  // namespace
