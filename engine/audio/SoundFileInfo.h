// The playing length of a sound file, read from its headers without decoding it: MPEG audio
// (MP3 and the other layers, with or without ID3 tags and a Xing/Info frame count) and RIFF
// WAVE. The silent audio backend uses it to end sounds at the right time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SoundFileInfo {
    enum class Format { Mpeg, Wave };
    Format format = Format::Mpeg;
    double seconds = 0;
    int sampleRate = 0;
    int channels = 0;
};

// Nothing when the bytes are neither format or carry no audio.
std::optional<SoundFileInfo> readSoundFileInfo(std::string_view bytes);
std::optional<SoundFileInfo> readSoundFileInfoFromFile(const std::string& path);

}  // namespace engine
