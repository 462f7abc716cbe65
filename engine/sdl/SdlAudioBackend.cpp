// The audio device of the window: SDL_mixer, one mixer channel per sounding id. Files are
// decoded whole into chunks (cached by path), which lets any sound seek and loop.
//
// Ends of sounds are reported by SDL_mixer on its audio thread; they are queued with the
// channel's generation (bumped on the main thread before every start) and matched to ids in
// update(), so an end that belongs to an earlier sound on the same channel is never taken for
// the current one.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = AudioEngine::kMaxVoices;

// These are globals because SDL_mixer's callback is a plain function without a user pointer. They
// hold the state of one backend, which is why gOpen admits one at a time.
std::mutex gEndedMutex;
std::vector<std::pair<int, uint32_t>> gEnded;  // channel, generation
std::array<std::atomic<uint32_t>, kChannels> gGeneration{};
std::atomic<bool> gOpen{false};

// Can also run on the calling thread, inside Mix_HaltChannel(), so gEndedMutex must not be held
// around a call that halts a channel.
void SDLCALL onChannelFinished(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    std::lock_guard lock(gEndedMutex);
    gEnded.emplace_back(channel, gGeneration[channel].load());
}

// Maps 0..1 to the mixer's 0..128: 0.5 becomes 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class SdlAudioBackend final : public AudioBackend {
public:
    // For 44100 Hz stereo with 2-byte samples this gives 176400 bytes per second and 4 bytes per
    // frame. In owner_ a negative number marks a free channel, so sound ids must be 0 or more.
    SdlAudioBackend(int frequency, int channels, int bytesPerSample)
        : bytesPerSecond_(static_cast<double>(frequency) * channels * bytesPerSample),
          frameBytes_(static_cast<uint32_t>(channels * bytesPerSample)) {
        owner_.fill(-1);
    }

    // The callback is removed first, so halting the channels queues no more ends. Tails and chunks
    // are freed while the mixer is still open, and gOpen is released last, so a new backend cannot
    // open the device before this one has let it go.
    ~SdlAudioBackend() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, v] : voices_) freeTail(v);
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(gEndedMutex);
        gEnded.clear();
        gOpen = false;
    }

    double load(const std::string& path) override {
        const Chunk* c = chunkFor(path);
        return c ? c->seconds : -1;
    }

    // Nothing is recorded until the channel really plays, so a file that does not load, a lack of
    // free channels or a refused start leaves owner_ and voices_ as they were. A loop count of -1
    // repeats without end.
    bool start(int id, const std::string& path, bool loop, float volume) override {
        const Chunk* c = chunkFor(path);
        if (!c) return false;
        int channel = freeChannel();
        if (channel < 0) return false;
        Voice v;
        v.channel = channel;
        v.chunk = c->chunk;
        v.seconds = c->seconds;
        v.loop = loop;
        if (!play(v, v.chunk, loop ? -1 : 0)) return false;
        Mix_Volume(channel, mixVolume(volume));
        owner_[channel] = id;
        voices_[id] = v;
        return true;
    }

    void stop(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        // The channel is disowned before the halt, so update() drops the end this causes and a
        // stopped sound is not reported as finished.
        owner_[it->second.channel] = -1;
        Mix_HaltChannel(it->second.channel);
        freeTail(it->second);
        voices_.erase(it);
    }

    void pause(int id) override {
        Voice* v = find(id);
        if (!v || v->paused) return;
        // The running time is banked before paused is set, because elapsed() returns 0 for a
        // paused voice. A sound paused after 2 s and resumed 10 s later goes on from 2 s.
        v->played += elapsed(*v);
        v->paused = true;
        Mix_Pause(v->channel);
    }

    void resume(int id) override {
        Voice* v = find(id);
        if (!v || !v->paused) return;
        v->paused = false;
        v->resumedAt = SDL_GetPerformanceCounter();
        Mix_Resume(v->channel);
    }

    void setVolume(int id, float volume) override {
        if (Voice* v = find(id)) Mix_Volume(v->channel, mixVolume(volume));
    }

    bool seek(int id, double seconds) override {
        Voice* v = find(id);
        if (!v) return false;
        Mix_HaltChannel(v->channel);  // its end carries the old generation and is ignored
        freeTail(*v);
        bool ok;
        // Rounded down to a whole frame, since starting inside one would mix up the channels'
        // samples. At 176400 bytes per second and 4-byte frames, 0.0001 s is 17.64 bytes, cut to
        // 17 and then to 16.
        uint32_t offset = static_cast<uint32_t>(seconds * bytesPerSecond_) / frameBytes_ * frameBytes_;
        if (offset == 0 || offset >= v->chunk->alen) {
            ok = play(*v, v->chunk, v->loop ? -1 : 0);
        } else {
            // The rest of the sound from `offset`, a view into the cached samples; a loop goes
            // back to the whole sound when the rest has played.
            v->tail = Mix_QuickLoad_RAW(v->chunk->abuf + offset, v->chunk->alen - offset);
            // Plays once even for a loop; update() sees the tail end and starts the whole sound
            // again.
            ok = v->tail && play(*v, v->tail, 0);
        }
        v->base = seconds;
        // play() starts the channel sounding but leaves the paused flag alone, so a paused voice
        // is paused again at its new place.
        if (ok && v->paused) Mix_Pause(v->channel);
        return ok;
    }

    // Worked out from the clock, not asked of the mixer. A 3 s loop started at 2 s and run for 2.5
    // s gives 4.5, which wraps to 1.5. A sound that does not loop is held at its length, because
    // the clock runs on until update() removes the voice.
    double position(int id) const override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return 0;
        const Voice& v = it->second;
        double t = v.base + v.played + elapsed(v);
        if (v.loop && v.seconds > 0) t = std::fmod(t, v.seconds);
        return std::min(t, v.seconds);
    }

    void uncache(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }

    void uncacheAll() override {
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c.chunk);
        chunks_.clear();
    }

    void update(double, std::vector<int>& finished) override {
        std::vector<std::pair<int, uint32_t>> ended;
        {
            std::lock_guard lock(gEndedMutex);
            // Swapped out so that the lock is free again before play() runs and the audio thread
            // hardly waits.
            ended.swap(gEnded);
        }
        for (auto [channel, generation] : ended) {
            int id = owner_[channel];
            Voice* v = id >= 0 ? find(id) : nullptr;
            // If channel 3 ended generation 5 and was started again as 6, the queued pair (3, 5)
            // no longer matches and is dropped.
            if (!v || v->generation != generation) continue;
            // The rest of a loop after a seek has played: the voice stays, goes back to the whole
            // sound and is not reported as finished.
            if (v->tail && v->loop) {
                freeTail(*v);
                v->base = 0;
                play(*v, v->chunk, -1);
                continue;
            }
            owner_[channel] = -1;
            freeTail(*v);
            voices_.erase(id);
            finished.push_back(id);
        }
    }

private:
    struct Chunk {
        Mix_Chunk* chunk;
        double seconds;
    };
    // One sounding id. Its position is base + played + the time since resumedAt, the last part
    // being 0 while paused. generation is the channel's number at this voice's last start; tail
    // belongs to the voice and is null while the whole sound plays.
    struct Voice {
        int channel = -1;
        uint32_t generation = 0;
        Mix_Chunk* chunk = nullptr;
        Mix_Chunk* tail = nullptr;
        double seconds = 0;
        bool loop = false;
        bool paused = false;
        double base = 0;    // where the current start began
        double played = 0;  // played since then, up to the last pause
        uint64_t resumedAt = 0;
    };

    // A failed load is not cached, so the next call tries again. The pointer stays valid while
    // other files are added, until its own entry is erased. Chunks are already in the device's
    // format, so 352800 bytes at 176400 per second are 2 s.
    const Chunk* chunkFor(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return &it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return nullptr;
        return &chunks_.emplace(path, Chunk{chunk, chunk->alen / bytesPerSecond_}).first->second;
    }

    int freeChannel() const {
        for (int ch = 0; ch < kChannels; ++ch) {
            // Both tests are needed: a channel that has gone quiet still belongs to its voice
            // until update() has handled the end.
            if (owner_[ch] < 0 && !Mix_Playing(ch)) return ch;
        }
        return -1;
    }

    bool play(Voice& v, Mix_Chunk* chunk, int loops) {
        // Bumped before the start, because a very short sound can end on the audio thread before
        // Mix_PlayChannel() returns and must carry the new number.
        v.generation = ++gGeneration[v.channel];
        v.played = 0;
        v.resumedAt = SDL_GetPerformanceCounter();
        return Mix_PlayChannel(v.channel, chunk, loops) == v.channel;
    }

    double elapsed(const Voice& v) const {
        if (v.paused) return 0;
        return static_cast<double>(SDL_GetPerformanceCounter() - v.resumedAt) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    static void freeTail(Voice& v) {
        if (v.tail) Mix_FreeChunk(v.tail);
        v.tail = nullptr;
    }

    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    const double bytesPerSecond_;
    const uint32_t frameBytes_;
    std::unordered_map<std::string, Chunk> chunks_;
    std::unordered_map<int, Voice> voices_;
    std::array<int, kChannels> owner_;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudioBackend() {
    // The exchange claims the device in one step, so two callers cannot both go on. Each failure
    // below undoes what was begun and gives the claim back.
    if (gOpen.exchange(true)) {
        log(LogLevel::Error, "audio: the audio device is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf(LogLevel::Warning, "audio: no audio device (%s); sounds are silent", SDL_GetError());
        gOpen = false;
        return nullptr;
    }
    // Only a warning, since sounds in other formats can still load.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logf(LogLevel::Warning, "audio: MP3 decoding unavailable (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logf(LogLevel::Warning, "audio: cannot open the audio device (%s); sounds are silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than asked for, and the sizes and
    // times must follow what it really uses. A 16-bit format gives 2 bytes per sample.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(onChannelFinished);
    return std::make_unique<SdlAudioBackend>(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace engine
