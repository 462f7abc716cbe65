/*
 * Works out how long a sound plays from an in-memory copy of its file. WAVE is tried first, and
 * its length is the size of the data chunk over the byte rate. Otherwise the bytes are searched
 * for MPEG frames: after leading ID3v2 tags the first believable frame is found, then a stored
 * frame count is used or the frames are walked and their samples added up. The helpers share no
 * state and pass positions into the same buffer, checked against its size.
 */
#include "engine/audio/SoundFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Reading from disk stops once this many bytes (256 MiB) are held, so a longer file is judged by
// its leading part.
constexpr size_t kMaxFileBytes = 256u << 20;

// The casts come before the shifts because a byte promotes to a signed int, and shifting 0x80 or
// more by 24 would not fit in it.
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t le32(const unsigned char* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[1] << 8 | p[0]); }

// --- MPEG audio frames

struct FrameHeader {
    int version;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int layer;    // 1..3
    int sampleRate;
    int samples;  // per frame
    int channels;
    size_t length;  // bytes, header included
    size_t sideInfo;  // bytes of layer III side information after the header (and CRC)
};

// Kilobits per second, by version group, layer and the header's 4-bit index. Column 0 only keeps
// the numbering: parseFrameHeader rejects indexes 0 and 15 before the lookup.
constexpr int kBitrates[2][3][15] = {
    // MPEG-1: layers I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    // MPEG-2 and 2.5: layers I, II, III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

bool parseFrameHeader(const unsigned char* p, size_t available, FrameHeader* out) {
    if (available < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int versionBits = p[1] >> 3 & 3, layerBits = p[1] >> 1 & 3;
    int bitrateIndex = p[2] >> 4, rateIndex = p[2] >> 2 & 3, padding = p[2] >> 1 & 1;
    // These are reserved or invalid field values, and bitrate index 0 means "free format", whose
    // frame length cannot be computed from the header. Rejecting them also keeps the table lookups
    // below in range.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    h.sampleRate = kSampleRates[h.version == 1 ? 0 : h.version == 2 ? 1 : 2][rateIndex];
    int bitrate = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex] * 1000;
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = static_cast<size_t>((12 * bitrate / h.sampleRate + padding) * 4);
    } else {
        h.samples = (h.layer == 3 && h.version != 1) ? 576 : 1152;
        // For MPEG-1 layer III at 128 kbit/s and 44100 Hz: 1152 / 8 = 144, times 128000 over 44100
        // is 417 rounded down, or 418 with padding.
        h.length = static_cast<size_t>(h.samples / 8 * bitrate / h.sampleRate + padding);
    }
    bool crc = (p[1] & 1) == 0;
    h.sideInfo = (crc ? 2 : 0) + (h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17));
    // This also guarantees that an accepted frame has a length above zero, so a walk that adds it
    // moves forward.
    if (h.length < 4 + h.sideInfo) return false;
    *out = h;
    return true;
}

// A frame header counts only when the next frame (or the end of the data) follows it, so that
// stray 0xFF bytes in a tag or in garbage are not taken for audio.
bool frameAt(const unsigned char* data, size_t size, size_t pos, FrameHeader* out) {
    if (!parseFrameHeader(data + pos, size - pos, out)) return false;
    size_t next = pos + out->length;
    if (next == size) return true;
    if (next > size) return pos + 4 + out->sideInfo <= size;  // a last frame cut short still plays
    FrameHeader following;
    if (!parseFrameHeader(data + next, size - next, &following)) {
        // The last frame may be followed by an ID3v1 tag instead of another frame.
        return size - next >= 3 && std::memcmp(data + next, "TAG", 3) == 0;
    }
    // Bitrate and channel mode are left out of the comparison, since variable bitrate files change
    // the bitrate from frame to frame.
    return following.version == out->version && following.layer == out->layer &&
           following.sampleRate == out->sampleRate;
}

// Returns the position after any ID3v2 tags standing one behind another. Callers must pass pos no
// greater than size, or the unsigned subtraction wraps.
size_t skipId3v2(const unsigned char* data, size_t size, size_t pos) {
    while (size - pos >= 10 && std::memcmp(data + pos, "ID3", 3) == 0) {
        const unsigned char* s = data + pos + 6;
        if ((s[0] | s[1] | s[2] | s[3]) & 0x80) break;
        // The tag size has 7 bits per byte, so size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257. The
        // 10-byte header is not included in it, nor is the optional 10-byte footer that the flag
        // announces.
        size_t tagSize = size_t(s[0]) << 21 | size_t(s[1]) << 14 | size_t(s[2]) << 7 | s[3];
        size_t total = 10 + tagSize + ((data[pos + 5] & 0x10) ? 10 : 0);
        // A tag that claims more than the data holds leaves no audio, and returning size makes
        // readMpeg find nothing.
        if (total > size - pos) return size;
        pos += total;
    }
    return pos;
}

std::optional<SoundFileInfo> readMpeg(const unsigned char* data, size_t size) {
    size_t pos = skipId3v2(data, size, 0);
    FrameHeader first;
    // The first frame: allow some leading junk, as players do.
    size_t limit = std::min(size, pos + 64 * 1024);
    while (pos < limit && !frameAt(data, size, pos, &first)) ++pos;
    // Empty input ends here too, as pos and limit are then both 0.
    if (pos >= limit) return std::nullopt;

    SoundFileInfo info;
    info.format = SoundFileInfo::Format::Mpeg;
    info.sampleRate = first.sampleRate;
    info.channels = first.channels;

    // A Xing or Info frame (written by encoders in front of the audio) holds the frame count.
    if (first.layer == 3 && pos + 4 + first.sideInfo + 12 <= size) {
        const unsigned char* tag = data + pos + 4 + first.sideInfo;
        // Bit 0 of the flags says that the frame count field is present; without it the four bytes
        // at tag + 8 mean something else.
        if ((std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Info", 4) == 0) && (be32(tag + 4) & 1)) {
            uint32_t frames = be32(tag + 8);
            if (frames > 0) {
                // 1000 frames of 1152 samples at 44100 Hz last about 26.12 seconds. A count of
                // zero falls through to the walk below.
                info.seconds = static_cast<double>(frames) * first.samples / first.sampleRate;
                return info;
            }
        }
    }

    uint64_t samples = 0;
    FrameHeader h;
    while (pos < size) {
        // Only frames at the first frame's rate count, because the total is divided by that one
        // rate at the end.
        if (frameAt(data, size, pos, &h) && h.sampleRate == first.sampleRate) {
            samples += static_cast<uint64_t>(h.samples);
            // A last frame cut short takes pos beyond size, which ends the loop before size - pos
            // could wrap around.
            pos += h.length;
            continue;
        }
        if (size - pos >= 3 && std::memcmp(data + pos, "TAG", 3) == 0) break;  // ID3v1 at the end
        if (size - pos >= 8 && std::memcmp(data + pos, "APETAGEX", 8) == 0) break;
        ++pos;  // lost sync: look for the next frame
    }
    if (samples == 0) return std::nullopt;
    info.seconds = static_cast<double>(samples) / first.sampleRate;
    return info;
}

// --- RIFF WAVE

std::optional<SoundFileInfo> readWave(const unsigned char* data, size_t size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
    uint32_t byteRate = 0;
    SoundFileInfo info;
    info.format = SoundFileInfo::Format::Wave;
    for (size_t pos = 12; pos + 8 <= size;) {
        const unsigned char* chunk = data + pos;
        uint64_t chunkSize = le32(chunk + 4);
        // Field offsets include the 8 bytes of chunk id and size, so the format fields start at
        // chunk + 8.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && pos + 8 + 16 <= size) {
            info.channels = le16(chunk + 10);
            info.sampleRate = static_cast<int>(le32(chunk + 12));
            byteRate = le32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to come before the data chunk, since the byte rate is the
            // divisor below.
            if (byteRate == 0 || info.sampleRate <= 0) return std::nullopt;
            uint64_t available = size - pos - 8;
            // The size is capped at the bytes present, so a cut file or an overstated size gives
            // the length that is there. 352800 bytes at 176400 per second are 2 seconds.
            info.seconds = static_cast<double>(std::min(chunkSize, available)) / byteRate;
            return info;
        }
        // Chunks start at even offsets: one with 5 bytes of content takes 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<SoundFileInfo> readSoundFileInfo(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto wave = readWave(data, bytes.size())) return wave;
    // A RIFF file that did not read as WAVE is not searched for MPEG frames, where chance bytes
    // could pass for audio.
    if (bytes.size() >= 4 && std::memcmp(data, "RIFF", 4) == 0) return std::nullopt;
    return readMpeg(data, bytes.size());
}

std::optional<SoundFileInfo> readSoundFileInfoFromFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < kMaxFileBytes) bytes.append(buffer, n);
    std::fclose(f);
    return readSoundFileInfo(bytes);
}

}  // namespace engine
