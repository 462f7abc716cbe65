/*
 * Plays sounds through a replaceable backend and keeps one entry in voices_ for each sound that is
 * playing or paused, under the id that play2d returned. An entry appears once the backend has
 * started the sound and goes when the sound is stopped, uncached or reported as ended, after which
 * calls with that id do nothing or return a fallback value. The backend makes the sound and knows
 * the position, while volume, state and duration are answered from the entry. update has to be
 * called regularly, as it is where ended sounds are removed and their finish callbacks run.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// NaN is handled first because std::clamp would let it through: every comparison with it is false.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& engine = installed();
    if (!engine) engine = std::make_unique<AudioEngine>(createSilentAudioBackend());
    return *engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioEngine& engine = instance();
    // The ids in voices_ mean something only to the backend that started them, so the sounds are
    // stopped before it is replaced.
    engine.stopAll();
    engine.backend_ = backend ? std::move(backend) : createSilentAudioBackend();
}

// Replaces the whole engine, so the path resolver is dropped along with the sounds, and a
// reference kept from an earlier instance() call is no longer valid.
void AudioEngine::reset() { installed() = std::make_unique<AudioEngine>(createSilentAudioBackend()); }

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : createSilentAudioBackend()) {}

AudioEngine::~AudioEngine() { stopAll(); }

void AudioEngine::setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

std::string AudioEngine::resolve(const std::string& file) const { return resolver_ ? resolver_(file) : file; }

const AudioEngine::Voice* AudioEngine::find(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioEngine::Voice* AudioEngine::find(int id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

int AudioEngine::nextFreeId() {
    // Ids count up and wrap long before they could meet a sound still playing under the same id.
    do {
        // Wrapping by hand avoids signed overflow at INT_MAX. The search ends because play2d
        // limits the number of voices.
        nextId_ = nextId_ == INT_MAX ? 0 : nextId_ + 1;
    } while (voices_.count(nextId_));
    return nextId_;
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        logOnce("audio-voices", "audio: too many sounds at once; a sound was not played");
        return kInvalidAudioId;
    }
    std::string path = resolve(file);
    // A negative duration stands for failure; an empty path counts as one without asking the
    // backend.
    double duration = path.empty() ? -1 : backend_->load(path);
    if (duration < 0) {
        logOnce("audio-missing-" + file, "audio: cannot play \"" + file + "\" (missing or unreadable)");
        return kInvalidAudioId;
    }
    int id = nextFreeId();
    volume = clampVolume(volume);
    if (!backend_->start(id, path, loop, volume)) {
        logOnce("audio-start-" + file, "audio: the device refused to play \"" + file + "\"");
        return kInvalidAudioId;
    }
    // The entry is made only after the backend has accepted the sound, so a failed start leaves
    // nothing to clean up.
    Voice& v = voices_[id];
    v.file = file;
    v.path = std::move(path);
    v.loop = loop;
    v.volume = volume;
    v.duration = duration;
    return id;
}

void AudioEngine::stop(int id) {
    if (!find(id)) return;
    backend_->stop(id);
    voices_.erase(id);
}

void AudioEngine::pause(int id) {
    Voice* v = find(id);
    if (!v) return;
    // Cleared even when the sound is already paused: after pauseAll, an explicit pause makes the
    // sound stay paused through the next resumeAll.
    v->pausedByAll = false;
    if (v->state != AudioState::Playing) return;
    backend_->pause(id);
    v->state = AudioState::Paused;
}

void AudioEngine::resume(int id) {
    Voice* v = find(id);
    if (!v) return;
    v->pausedByAll = false;
    if (v->state != AudioState::Paused) return;
    backend_->resume(id);
    v->state = AudioState::Playing;
}

void AudioEngine::setVolume(int id, float volume) {
    Voice* v = find(id);
    if (!v) return;
    v->volume = clampVolume(volume);
    backend_->setVolume(id, v->volume);
}

float AudioEngine::getVolume(int id) const {
    const Voice* v = find(id);
    return v ? v->volume : 0.0f;
}

AudioState AudioEngine::getState(int id) const {
    const Voice* v = find(id);
    return v ? v->state : AudioState::Error;
}

bool AudioEngine::isLoop(int id) const {
    const Voice* v = find(id);
    return v && v->loop;
}

bool AudioEngine::setCurrentTime(int id, float seconds) {
    Voice* v = find(id);
    // Written as a negated comparison so that NaN is refused along with negative times. A time
    // equal to the duration is accepted.
    if (!v || !(seconds >= 0) || seconds > v->duration) return false;
    return backend_->seek(id, seconds);
}

float AudioEngine::getCurrentTime(int id) const {
    return find(id) ? static_cast<float>(backend_->position(id)) : 0.0f;
}

float AudioEngine::getDuration(int id) const {
    const Voice* v = find(id);
    return v ? static_cast<float>(v->duration) : -1.0f;
}

void AudioEngine::pauseAll() {
    for (auto& [id, v] : voices_) {
        // Sounds that were paused one by one are passed over and keep pausedByAll as it is, so
        // resumeAll will not wake them.
        if (v.state != AudioState::Playing) continue;
        backend_->pause(id);
        v.state = AudioState::Paused;
        v.pausedByAll = true;
    }
}

void AudioEngine::resumeAll() {
    for (auto& [id, v] : voices_) {
        if (v.state != AudioState::Paused || !v.pausedByAll) continue;
        backend_->resume(id);
        v.state = AudioState::Playing;
        v.pausedByAll = false;
    }
}

void AudioEngine::stopAll() {
    if (!backend_) return;
    for (const auto& [id, v] : voices_) backend_->stop(id);
    voices_.clear();
}

// The callback runs only for a sound that ends by itself; stop, stopAll and uncache drop it
// uncalled. For an unknown id it is discarded.
void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Voice* v = find(id)) v->onFinish = std::move(callback);
}

// Loads before returning, so done is called from inside this function and not at a later update.
void AudioEngine::preload(const std::string& file, std::function<void(bool ok)> done) {
    std::string path = resolve(file);
    bool ok = !path.empty() && backend_->load(path) >= 0;
    if (!ok) logOnce("audio-missing-" + file, "audio: cannot load \"" + file + "\" (missing or unreadable)");
    if (done) done(ok);
}

void AudioEngine::uncache(const std::string& file) {
    std::string path = resolve(file);
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Compares resolved paths, as two file names may resolve to the same path. Sounds using
        // the data are stopped before the backend drops it.
        if (it->second.path == path) {
            backend_->stop(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    if (!path.empty()) backend_->uncache(path);
}

void AudioEngine::uncacheAll() {
    stopAll();
    backend_->uncacheAll();
}

void AudioEngine::update(float dt) {
    finished_.clear();
    // A negative or NaN dt counts as no time passed.
    backend_->update(dt > 0 ? dt : 0.0, finished_);
    // Take every ended sound off the list first: a callback may start, stop or query sounds.
    std::vector<std::pair<int, Voice>> ended;
    for (int id : finished_) {
        auto it = voices_.find(id);
        // An id that is no longer listed is skipped, which also covers one reported twice: the
        // first pass has already removed it. Looping sounds stay listed.
        if (it == voices_.end() || it->second.loop) continue;
        ended.emplace_back(id, std::move(it->second));
        voices_.erase(it);
    }
    for (auto& [id, v] : ended) {
        // The callback gets the name passed to play2d, not the resolved path. By now the id is off
        // the list, so getState on it gives Error.
        if (v.onFinish) v.onFinish(id, v.file);
    }
}

}  // namespace engine
