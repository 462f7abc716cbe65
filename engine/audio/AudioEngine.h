// The audio engine: plays sound files in 2D and hands out an id per sound, with per-id stop,
// pause, resume, volume, position and a callback when the sound ends by itself. The engine
// keeps the ids and states; a backend does the sound: SDL_mixer in the window
// (createSdlAudioBackend), a silent one in the headless host and in tests, which still ends each
// sound when its length has played, so code that waits for a sound's end works everywhere.
// Main thread only. The director calls update(dt) every frame; callbacks run from there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };
constexpr int kInvalidAudioId = -1;

// What a device does with voices. Paths given to it are resolved file paths.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads the file (or finds it cached); its length in seconds, or a negative value when it
    // cannot be played.
    virtual double load(const std::string& path) = 0;
    virtual bool start(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual bool seek(int id, double seconds) = 0;
    virtual double position(int id) const = 0;
    virtual void uncache(const std::string& path) = 0;
    virtual void uncacheAll() = 0;
    // Moves time on by `dt` (the silent backend's clock) and appends the ids that came to their
    // end by themselves since the last call.
    virtual void update(double dt, std::vector<int>& finished) = 0;
};

// The device backend of the window; null when no audio device can be opened. Defined in the
// SDL backend library.
std::unique_ptr<AudioBackend> createSdlAudioBackend();
std::unique_ptr<AudioBackend> createSilentAudioBackend();

class AudioEngine {
public:
    using FinishCallback = std::function<void(int id, const std::string& file)>;
    using PathResolver = std::function<std::string(const std::string& file)>;
    static constexpr int kMaxVoices = 32;

    // The process-wide engine, silent until the host installs a device backend.
    static AudioEngine& instance();
    // Stops every sound and plays through `backend` from now on (null: silent).
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // A fresh silent engine with the plain path resolver (tests).
    static void reset();

    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Turns the names the game uses ("sounds/SFX/x.mp3") into file paths; the default keeps
    // them as they are. An empty result means the file does not exist.
    void setPathResolver(PathResolver resolver);

    // Starts `file`; the id, or kInvalidAudioId when it cannot be played (missing or unreadable
    // file, or kMaxVoices already sounding). Volumes are 0 to 1.
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);
    float getVolume(int id) const;
    AudioState getState(int id) const;
    bool isLoop(int id) const;
    // Moves an id to `seconds` from its start (0 rewinds); false for an unknown id or a time
    // outside the sound.
    bool setCurrentTime(int id, float seconds);
    float getCurrentTime(int id) const;
    // The length of the id's sound in seconds, or -1.
    float getDuration(int id) const;

    // pauseAll pauses what is playing; resumeAll resumes exactly those, and leaves sounds that
    // were paused one by one paused.
    void pauseAll();
    void resumeAll();
    // Stops everything; no finish callback runs for stopped sounds.
    void stopAll();

    // Runs once when the id ends by itself (never for a loop, never after stop).
    void setFinishCallback(int id, FinishCallback callback);
    // Loads the file ahead of playing; `done` runs with the outcome before this returns.
    void preload(const std::string& file, std::function<void(bool ok)> done = nullptr);
    void uncache(const std::string& file);
    void uncacheAll();

    void update(float dt);
    int soundingCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::string file;
        std::string path;
        bool loop = false;
        float volume = 1;
        double duration = 0;
        AudioState state = AudioState::Playing;
        bool pausedByAll = false;
        FinishCallback onFinish;
    };
    const Voice* find(int id) const;
    Voice* find(int id);
    std::string resolve(const std::string& file) const;
    int nextFreeId();

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    std::map<int, Voice> voices_;
    int nextId_ = 0;
    std::vector<int> finished_;
};

}  // namespace engine
