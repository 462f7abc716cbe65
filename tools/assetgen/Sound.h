// Synthesised music and sound effects, encoded as constant-bit-rate MP3 with LAME.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// What a sound is made of; each kind has its own little instrument.
enum class SoundKind {
    Music,       // a looping tune
    Click, Chime, SchoolChime, Broadcast, Question, Incorrect, Cicada, Coin, BossFall, BossTap,
    Skill, GachaRoll, GachaResult, Revive,
    // Attacks
    Slash, Blunt, Magic, Arrow, Fire, Zap, Bell, Pop, Punch, Water, Wind, Holy, Dark, Roar, Heal,
    Explosion, Pluck
};

struct SoundEntry {
    std::string path;  // "sounds/BGM/....mp3"
    bool music = false;     // listed with the music of the catalogue
    SoundKind kind = SoundKind::Click;
    int variant = 0;        // steers pitch and colour within a kind
};

// Every sound file the game names, in catalogue order (music first).
const std::vector<SoundEntry>& soundCatalogue();
// The sound catalogue the audio manager reads: {"BGM": [{name, file}], "SFX": [...]}.
std::string soundConfigJson();

struct Pcm {
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1
};

Pcm synthesize(const SoundEntry& entry);
std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps = 96);

}  // namespace assetgen
