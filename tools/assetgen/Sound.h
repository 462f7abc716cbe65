// Synthesised music and sound effects, encoded as constant-bit-rate MP3 with LAME.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct SoundSpec {
    std::string path;  // "sounds/BGM/....mp3"
    bool music = false;
};

// Every sound file the game names.
const std::vector<SoundSpec>& soundCatalogue();

struct Pcm {
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1
};

Pcm synthesize(const SoundSpec& spec);
std::vector<uint8_t> encodeMp3(const Pcm& pcm);

}  // namespace assetgen
