// AudioManager: the game's music (one current track, looping) and its sound effects (many at
// once) by name, with the player's sound switches and volumes.
//
// Sections: types · the instance · the catalogue · music · effects · everything at once ·
// switches · volumes · preloading · what is playing (tests, summaries).
//
// Only names listed in the sound catalogue ("config/config_sound.json") play, so the catalogue
// turns sounds on and off without touching code; the game asks for its sounds by their asset
// path, which is also the name in the catalogue. Playback goes through engine::AudioEngine.
//
// The switches and volumes live in the engine's settings store as plain values under
// "KEY_AUDIO", "KEY_AUDIO_BGM", "KEY_AUDIO_SFX", "KEY_AUDIO_VOLUME", "KEY_AUDIO_BGM_VOLUME" and
// "KEY_AUDIO_SFX_VOLUME"; they are read once when the instance is built. A stored volume outside
// 0..1 reads as the nearest end of that range, one that is not a number as 1.
//
// Music fades step the track's volume every 0.1 s on the director's scheduler. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// --- Types -------------------------------------------------------------------------------------
enum class AudioType { BGM = 0, SFX = 1 };

// One entry of the catalogue.
struct SmartAudioInfo {
    AudioType type = AudioType::SFX;
    std::string name;  // what callers ask for
    std::string file;  // the asset to play
};

// One sound being played.
struct SmartAudio {
    AudioType type = AudioType::SFX;
    std::string name;
    std::string file;
    int audioId = -1;  // the engine's id
    std::string key;   // names the sound's fade timer: "audio_key_bgm_<name>_<n>"
    bool loop = false;
    bool fading = false;     // a fade timer runs under `key`
    bool fadingOut = false;  // stopping: the track is no longer the current one
};

class AudioManager {
public:
    // Effects sounding at once; a further request is dropped.
    static constexpr int kMaxSfx = 20;
    // Fades move the volume in steps this far apart.
    static constexpr float kFadeStep = 0.1f;

    // --- The instance --------------------------------------------------------------------------
    static AudioManager* getInstance();
    // Tests: stops what this instance plays; the next getInstance() reads the settings again.
    static void resetInstance();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // --- The catalogue -------------------------------------------------------------------------
    // Reads a catalogue: an object with the arrays "BGM" and "SFX" of {"name", "file"} objects;
    // entries without both strings are skipped. On success both lists are replaced and the path
    // remembered; a missing file or one that is not a JSON object returns false and changes
    // nothing.
    bool loadConfigFile(const std::string& path);
    const std::string& getConfigPath() const { return configPath_; }
    const std::vector<std::shared_ptr<SmartAudioInfo>>& getBgmInfos() const { return bgmInfos_; }
    const std::vector<std::shared_ptr<SmartAudioInfo>>& getSfxInfos() const { return sfxInfos_; }

    // --- Music ---------------------------------------------------------------------------------
    // Plays a catalogue track, looping, at the music volume. Asked for the current track again,
    // it leaves it playing, or rewinds and resumes it when it is not playing. Otherwise the
    // current track stops (faded out over `fadeOut` seconds) and the new one starts (faded in
    // over `fadeIn`). Nothing happens with sound or music switched off or an unknown name.
    void playBgm(const std::string& name, float fadeOut = 0, float fadeIn = 0);
    // Stops the current track, over `fade` seconds when above 0.
    void stopBgm(float fade = 0);
    void pauseBgm();
    void resumeBgm();

    // --- Effects -------------------------------------------------------------------------------
    // Plays a catalogue effect at the effect volume; the engine's id, or -1 when nothing plays
    // (sound or effects off, kMaxSfx effects sounding, an unknown name, a file the engine
    // cannot play). A finished effect leaves the list when the engine reports its end.
    int playSfx(const std::string& name, bool loop);
    int playSfx(const std::string& name) { return playSfx(name, false); }
    // With a name: the first effect of that name; with an empty name: every effect.
    void stopSfx(const std::string& name);
    void pauseSfx(const std::string& name);
    void resumeSfx(const std::string& name);

    // --- Everything at once --------------------------------------------------------------------
    // Pauses every sound while an ad is on screen; resumeAll resumes exactly those.
    void pauseAll();
    void resumeAll();
    // Stops every sound and forgets the music and the effects.
    void stopAll();

    // --- Switches (saved as they change) -------------------------------------------------------
    // The all-sound switch sets both others to the same value.
    void setAudio(bool on);
    // Off stops the music at once; on again does not restart it (the next playBgm does).
    void setBgm(bool on);
    // Off stops every effect.
    void setSfx(bool on);
    bool getAudio() const { return audio_; }
    bool getBgm() const { return bgm_; }
    bool getSfx() const { return sfx_; }

    // --- Volumes (0..1; with save false only what plays changes) -------------------------------
    // The master volume is set as both the music and the effect volume.
    void setVolume(float volume, bool save);
    void setBgmVolume(float volume, bool save);
    void setSfxVolume(float volume, bool save);
    float getVolume() const { return volume_; }
    float getBgmVolume() const { return bgmVolume_; }
    float getSfxVolume() const { return sfxVolume_; }

    // --- Preloading (empty name: every entry of that kind) -------------------------------------
    void preloadAll();
    void preloadBgm(const std::string& name);
    void preloadSfx(const std::string& name);

    // --- What is playing -----------------------------------------------------------------------
    // The current track (the last of the music list unless it is fading out), or null.
    std::shared_ptr<const SmartAudio> currentBgm() const;
    const std::vector<std::shared_ptr<SmartAudio>>& getBgmList() const { return bgmList_; }
    const std::vector<std::shared_ptr<SmartAudio>>& getSfxList() const { return sfxList_; }
    // Effects started since the instance was built.
    long long getSfxStartedCount() const { return sfxStarted_; }

private:
    AudioManager();

    using InfoList = std::vector<std::shared_ptr<SmartAudioInfo>>;
    using InfoIndex = std::unordered_map<std::string, std::shared_ptr<SmartAudioInfo>>;

    const SmartAudioInfo* findInfo(const InfoIndex& index, const std::string& name) const;
    std::shared_ptr<SmartAudio> record(const SmartAudioInfo& info, int audioId, bool loop);
    std::string nextKey(AudioType type, const std::string& name);
    void startFade(const std::shared_ptr<SmartAudio>& track, float seconds, bool out);
    void cancelFade(SmartAudio& track);
    // Stops the sound at once and takes it off its list.
    void stopTrack(const std::shared_ptr<SmartAudio>& track);
    void removeSfxById(int audioId);
    // Drops effects whose id the engine no longer knows (it was stopped behind our back).
    void forgetLostSfx();
    void preload(const InfoList& infos, const InfoIndex& index, const std::string& name);

    InfoList bgmInfos_, sfxInfos_;
    InfoIndex bgmIndex_, sfxIndex_;  // the first entry of each name
    std::string configPath_;

    std::vector<std::shared_ptr<SmartAudio>> bgmList_;  // the last one is the current track
    std::vector<std::shared_ptr<SmartAudio>> sfxList_;

    bool audio_ = true, bgm_ = true, sfx_ = true;
    float volume_ = 1, bgmVolume_ = 1, sfxVolume_ = 1;

    unsigned keyCounter_ = 0;  // the number in each schedule key
    long long sfxStarted_ = 0;
};
