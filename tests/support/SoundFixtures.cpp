/*
 * Builds silent sound files byte by byte in strings. silentMp3 turns the sample rate and bitrate
 * of a layout into header fields through the small lookup functions, then appends zero-filled
 * frames, with tags, an Info frame and junk where the layout asks for them. mp3Seconds and
 * mp3FramesFor use the same samples per frame, so their answers agree with the file written. A
 * rate or bitrate outside the tables makes silentMp3 throw std::invalid_argument. silentWav puts a
 * PCM header before constant samples.
 */
#include "support/SoundFixtures.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace testsupport {
namespace {

// The two version bits of an MPEG frame header: 3 is MPEG-1, 2 is MPEG-2, 0 is MPEG-2.5.
int versionBits(int rate) {
    switch (rate) {
        case 44100: case 48000: case 32000: return 3;
        case 22050: case 24000: case 16000: return 2;
        case 11025: case 12000: case 8000: return 0;
    }
    throw std::invalid_argument("sample rate");
}

int rateIndex(int rate) {
    switch (rate) {
        case 44100: case 22050: case 11025: return 0;
        case 48000: case 24000: case 12000: return 1;
        // 32000, 16000 and 8000 land here; for an unknown rate silentMp3 has already thrown
        // through samplesPerFrame.
        default: return 2;
    }
}

int samplesPerFrame(int rate) { return versionBits(rate) == 3 ? 1152 : 576; }

int bitrateIndex(int rate, int kbps) {
    static const int mpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    const int* table = versionBits(rate) == 3 ? mpeg1 : mpeg2;
    // Index 0 means free format, so the search starts at 1.
    for (int i = 1; i < 15; ++i) {
        if (table[i] == kbps) return i;
    }
    throw std::invalid_argument("bitrate");
}

void put32be(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

void append32le(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}

void append16le(std::string& s, uint16_t v) {
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

}  // namespace

std::string silentMp3(const Mp3Layout& layout) {
    std::string out;
    if (layout.id3v2) {
        // The explicit lengths keep the zero bytes, at which a plain literal would end.
        std::string tag("ID3\x03\x00\x00", 6);
        tag += std::string("\x00\x00\x00\x14", 4);  // 20 bytes of frames, syncsafe
        tag += "TIT2";
        tag += std::string("\x00\x00\x00\x0a\x00\x00\x00", 7);
        tag += "Silence\xff\xfb";  // bytes that look like a frame start must not fool a reader
        out += tag;
    }
    const int samples = samplesPerFrame(layout.sampleRate);
    const double exact = samples / 8.0 * layout.bitrateKbps * 1000.0 / layout.sampleRate;
    // The side information's size depends on version and channels; the Info text has to start
    // right after it, at 4 + side.
    const size_t side = versionBits(layout.sampleRate) == 3 ? (layout.mono ? 17 : 32) : (layout.mono ? 9 : 17);
    double owed = 0;
    const int total = layout.frames + (layout.infoFrame ? 1 : 0);
    for (int f = 0; f < total; ++f) {
        // Frames have whole bytes, so the lost fraction is carried on. At 44100 Hz and 128 kbps a
        // frame is 417.96 bytes: the first gets 417 and owes 0.96, the second reaches 1.92 and is
        // padded to 418.
        owed += exact - std::floor(exact);
        int padding = owed >= 1.0 ? 1 : 0;
        owed -= padding;
        size_t length = static_cast<size_t>(std::floor(exact)) + padding;
        std::string frame(length, '\0');
        frame[0] = static_cast<char>(0xFF);
        frame[1] = static_cast<char>(0xE0 | versionBits(layout.sampleRate) << 3 | 1 << 1 | 1);
        frame[2] = static_cast<char>(bitrateIndex(layout.sampleRate, layout.bitrateKbps) << 4 |
                                     rateIndex(layout.sampleRate) << 2 | padding << 1);
        frame[3] = static_cast<char>(layout.mono ? 0xC4 : 0x04);
        if (layout.infoFrame && f == 0) {
            frame.replace(4 + side, 4, "Info");
            put32be(frame, 8 + side, 1);  // the frame count is present
            // Counts the audio frames without the Info frame itself, as mp3Seconds does.
            put32be(frame, 12 + side, static_cast<uint32_t>(layout.frames));
        }
        out += frame;
        if (f == 0) out += layout.junkAfterFirstFrame;
    }
    if (layout.id3v1) {
        std::string tag = "TAG" + std::string(125, '\0');
        tag.replace(3, 7, "Silence");
        out += tag;
    }
    return out;
}

double mp3Seconds(const Mp3Layout& layout) {
    return static_cast<double>(layout.frames) * samplesPerFrame(layout.sampleRate) / layout.sampleRate;
}

int mp3FramesFor(double seconds, int sampleRate) {
    return static_cast<int>(std::lround(seconds * sampleRate / samplesPerFrame(sampleRate)));
}

std::string silentWav(int sampleFrames, int sampleRate, int channels, int bits) {
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t dataBytes = blockAlign * static_cast<uint32_t>(sampleFrames);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: WAVE (4), the fmt chunk (24) and the data
    // header (8) make 36.
    append32le(out, 36 + dataBytes);
    out += "WAVEfmt ";
    append32le(out, 16);
    append16le(out, 1);
    append16le(out, static_cast<uint16_t>(channels));
    append32le(out, static_cast<uint32_t>(sampleRate));
    append32le(out, static_cast<uint32_t>(sampleRate) * blockAlign);
    append16le(out, static_cast<uint16_t>(blockAlign));
    append16le(out, static_cast<uint16_t>(bits));
    out += "data";
    append32le(out, dataBytes);
    // Eight-bit WAVE samples are unsigned, so silence is the midpoint 128, not 0.
    out += std::string(dataBytes, bits == 8 ? '\x80' : '\0');
    return out;
}

}  // namespace testsupport
