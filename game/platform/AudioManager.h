// AudioManager: music and sound effects by name. This version only takes the sound catalogue's
// file name at start-up; playing arrives with the audio.
#pragma once

#include <string>

class AudioManager {
public:
    static AudioManager* getInstance();
    static void resetInstance();  // tests

    // Returns whether the catalogue was read; always false until the audio exists.
    bool loadConfigFile(const std::string& path);

    // Plays a sound effect once through the engine's audio; the voice id, or -1 when nothing
    // plays (missing file, every voice busy).
    int playSfx(const std::string& file);
    // Music and switches: the scenes call these; this version plays no music yet.
    void playBgm(const std::string&, float, float) {}
    void stopAll() {}
    void setSfx(bool) {}

private:
    AudioManager() = default;
    std::string configPath_;
};
