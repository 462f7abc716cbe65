// The backend without a device: each sound lasts as long as its file says and ends on time,
// measured by the frame time given to update.
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {
namespace {

// Keeps a record per started id with its length, play position and flags, and moves the positions
// on only in update. Lengths are cached by path apart from the voices, and each voice holds its
// own copy, so uncaching a path does not disturb a sound that is playing.
class SilentAudioBackend final : public AudioBackend {
public:
    double load(const std::string& path) override {
        auto it = lengths_.find(path);
        if (it != lengths_.end()) return it->second;
        auto info = readSoundFileInfoFromFile(path);
        if (!info) return -1;  // not cached: it may appear later
        lengths_.emplace(path, info->seconds);
        return info->seconds;
    }

    bool start(int id, const std::string& path, bool loop, float) override {
        double length = load(path);
        if (length < 0) return false;
        // Starting an id that is already held replaces its record, so it plays from 0 and
        // unpaused.
        voices_[id] = Voice{length, 0, loop, false};
        return true;
    }

    void stop(int id) override { voices_.erase(id); }
    void pause(int id) override {
        if (auto* v = find(id)) v->paused = true;
    }
    void resume(int id) override {
        if (auto* v = find(id)) v->paused = false;
    }
    void setVolume(int, float) override {}
    bool seek(int id, double seconds) override {
        auto* v = find(id);
        if (!v) return false;
        // The range is not checked here: a position at or past the length makes the next unpaused
        // update end or wrap the voice.
        v->position = seconds;
        return true;
    }
    double position(int id) const override {
        auto it = voices_.find(id);
        return it == voices_.end() ? 0 : it->second.position;
    }
    void uncache(const std::string& path) override { lengths_.erase(path); }
    void uncacheAll() override { lengths_.clear(); }

    void update(double dt, std::vector<int>& finished) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (!v.paused) v.position += dt;
            if (v.position >= v.length && !v.paused) {
                if (v.loop) {
                    // The overshoot carries into the next round, so loops keep time: length 2,
                    // position 1.9 and dt 0.3 give 2.2, which wraps to 0.2. A zero length is set
                    // to 0 because fmod by zero gives NaN.
                    v.position = v.length > 0 ? std::fmod(v.position, v.length) : 0;
                } else {
                    // The id has to be read before the erase destroys its entry. erase returns the
                    // next voice, so continue skips the increment below.
                    finished.push_back(it->first);
                    it = voices_.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }

private:
    struct Voice {
        double length;
        double position;
        bool loop;
        bool paused;
    };
    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    std::unordered_map<std::string, double> lengths_;
    std::map<int, Voice> voices_;  // in id order, so sounds ending together report in start order
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine
