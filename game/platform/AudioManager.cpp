/*
 * Plays catalogued sounds by name through the audio engine and keeps a list of the music and one
 * of the effects it has started. loadConfigFile has to succeed before a name can be played,
 * because playBgm and playSfx look names up in its indexes and do nothing for unknown ones. The
 * last music entry is the current track unless it is fading out, so an old track can fade away
 * while its successor fades in. Fades run as scheduler steps under the track's own key and read
 * the volume members afresh. Switches and volumes are read from the settings store at construction
 * and written back by their setters.
 */
#include "platform/AudioManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "core/CallTrace.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
SingletonSlot<AudioManager>& slot() {
    static SingletonSlot<AudioManager> s;
    return s;
}

engine::AudioEngine& audioEngine() { return engine::AudioEngine::instance(); }
engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// A stored volume is brought into 0..1; text that is not a number (or reads as NaN) gives 1.
float storedVolume(const char* key) {
    float v = store().getFloat(key, 1.0f);
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

// The asset's file path, or "" (logged once) when it is missing.
std::string assetPath(const std::string& file) { return engine::FileUtils::getInstance()->fullPathForFilename(file); }

// Appends the usable entries of one array to `out`. A missing member simply means no sounds of
// that kind, and a malformed entry costs only itself, not the rest of the list.
void readCatalogueList(const rapidjson::Value& doc, const char* member, AudioType type,
                       std::vector<std::shared_ptr<SmartAudioInfo>>& out) {
    auto it = doc.FindMember(member);
    if (it == doc.MemberEnd()) return;
    if (!it->value.IsArray()) {
        engine::logOnce(std::string("sound catalogue ") + member,
                        std::string("sound catalogue: \"") + member + "\" is not an array; no sounds of that kind");
        return;
    }
    // The pointer returned points into the parsed document and is good only while that lives,
    // which is why the name and file are copied below. An empty string counts as missing.
    auto stringMember = [](const rapidjson::Value& e, const char* key) -> const rapidjson::Value* {
        auto m = e.FindMember(key);
        return m != e.MemberEnd() && m->value.IsString() && m->value.GetStringLength() > 0 ? &m->value : nullptr;
    };
    for (const auto& e : it->value.GetArray()) {
        // The object test comes first because rapidjson's FindMember may only be called on an
        // object.
        const rapidjson::Value* name = e.IsObject() ? stringMember(e, "name") : nullptr;
        const rapidjson::Value* file = e.IsObject() ? stringMember(e, "file") : nullptr;
        if (!name || !file) {
            engine::logOnce(std::string("sound catalogue entry ") + member,
                            std::string("sound catalogue: an entry of \"") + member +
                                "\" lacks a \"name\" or \"file\" string and is skipped");
            continue;
        }
        auto info = std::make_shared<SmartAudioInfo>();
        info->type = type;
        info->name.assign(name->GetString(), name->GetStringLength());
        info->file.assign(file->GetString(), file->GetStringLength());
        out.push_back(std::move(info));
    }
}

}  // namespace

// --- The instance ------------------------------------------------------------------------------

AudioManager* AudioManager::getInstance() {
    return slot().get([] { return new AudioManager(); });
}

void AudioManager::resetInstance() { slot().reset(); }

AudioManager::AudioManager()
    : audio_(store().getBool(KEY_AUDIO, true)),
      bgm_(store().getBool(KEY_AUDIO_BGM, true)),
      sfx_(store().getBool(KEY_AUDIO_SFX, true)),
      volume_(storedVolume(KEY_AUDIO_VOLUME)),
      bgmVolume_(storedVolume(KEY_AUDIO_BGM_VOLUME)),
      sfxVolume_(storedVolume(KEY_AUDIO_SFX_VOLUME)) {}

AudioManager::~AudioManager() {
    // The engine outlives us: nothing it plays for us may call back into a manager that is gone.
    for (auto* list : {&bgmList_, &sfxList_})
        for (const auto& sound : *list) {
            // The fade step holds a plain `this`. Someone still holding a track from currentBgm()
            // would keep its weak pointer alive, so the scheduled step itself has to go.
            cancelFade(*sound);
            audioEngine().stop(sound->audioId);
        }
}

// --- The catalogue -----------------------------------------------------------------------------

bool AudioManager::loadConfigFile(const std::string& path) {
    traceCall("AudioManager::loadConfigFile(" + path + ")");
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    rapidjson::Document doc;
    // The iterative parser does not recurse, so a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (text.empty() || doc.HasParseError() || !doc.IsObject()) {
        engine::logOnce("sound catalogue " + path, "sound catalogue \"" + path + "\" is missing or not a JSON object");
        return false;
    }
    // Both lists are built aside and moved in only after the document has passed its checks, so a
    // failed load leaves the previous catalogue in use. A valid document without one of the arrays
    // does empty that list.
    InfoList bgm, sfx;
    readCatalogueList(doc, "BGM", AudioType::BGM, bgm);
    readCatalogueList(doc, "SFX", AudioType::SFX, sfx);
    bgmInfos_ = std::move(bgm);
    sfxInfos_ = std::move(sfx);
    bgmIndex_.clear();
    sfxIndex_.clear();
    for (const auto& info : bgmInfos_) bgmIndex_.emplace(info->name, info);  // the first of a name wins
    for (const auto& info : sfxInfos_) sfxIndex_.emplace(info->name, info);
    configPath_ = path;
    return true;
}

// The pointer belongs to the catalogue and must not be kept across a loadConfigFile, which
// replaces the entries.
const SmartAudioInfo* AudioManager::findInfo(const InfoIndex& index, const std::string& name) const {
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second.get();
}

std::string AudioManager::nextKey(AudioType type, const std::string& name) {
    // The number only keeps keys of the same name apart. It counts instead of drawing from the
    // game generator, so turning sounds on or off never changes the battle's draws.
    keyCounter_ = (keyCounter_ + 1) % 9999;
    // This key also names the track's fade in the scheduler: startFade registers under it and
    // cancelFade removes by it, so it must not change while the track lives. The counter stays
    // within 0 to 9998.
    return (type == AudioType::BGM ? "audio_key_bgm_" : "audio_key_sfx_") + name + "_" + std::to_string(keyCounter_);
}

// Copies what it needs from the catalogue entry, so a sound already playing is unaffected when the
// catalogue is loaded again.
std::shared_ptr<SmartAudio> AudioManager::record(const SmartAudioInfo& info, int audioId, bool loop) {
    auto sound = std::make_shared<SmartAudio>();
    sound->type = info.type;
    sound->name = info.name;
    sound->file = info.file;
    sound->audioId = audioId;
    sound->key = nextKey(info.type, info.name);
    sound->loop = loop;
    return sound;
}

// --- Fades -------------------------------------------------------------------------------------

void AudioManager::startFade(const std::shared_ptr<SmartAudio>& track, float seconds, bool out) {
    // The small subtraction absorbs float error: a length of ten steps that divides to 10.000001
    // stays at 10 instead of rounding up to 11. A fade shorter than one step still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFadeStep - 1e-3f)));
    track->fading = true;
    track->fadingOut = out;
    if (!out) audioEngine().setVolume(track->audioId, 0);
    // Held weakly so that the scheduler does not keep a stopped track alive; a step that finds it
    // gone does nothing.
    std::weak_ptr<SmartAudio> weak = track;
    // Each step sets the volume from the music or effect volume as it stands then, so a slider
    // moved during a fade is followed.
    auto step = [this, weak, steps, out, done = 0](float) mutable {
        auto sound = weak.lock();
        if (!sound) return;
        ++done;
        const float full = sound->type == AudioType::BGM ? bgmVolume_ : sfxVolume_;
        // With 4 steps and a full volume of 0.8, the first step of a fade in sets 0.2 and that of
        // a fade out 0.6; the last step lands on 0.8 or 0.
        const float fraction = static_cast<float>(done) / static_cast<float>(steps);
        audioEngine().setVolume(sound->audioId, full * (out ? 1 - fraction : fraction));
        if (done < steps) return;
        // Cleared before stopTrack, whose cancelFade then returns at once instead of unscheduling
        // the step that is running.
        sound->fading = false;
        if (out) stopTrack(sound);
    };
    // The first call plus steps - 1 repeats make exactly `steps` calls, matching the count in
    // `done`.
    engine::Director::getInstance()->getScheduler()->schedule(step, nullptr, kFadeStep, steps - 1, 0, track->key);
}

// Leaves the volume wherever the last step put it; callers go on to stop the sound.
void AudioManager::cancelFade(SmartAudio& track) {
    if (!track.fading) return;
    track.fading = false;
    engine::Director::getInstance()->getScheduler()->unschedule(track.key, nullptr);
}

// `track` must not refer to an element of the list itself: the erase would change or destroy it
// while still comparing against it. Callers therefore pass a pointer of their own, copied from the
// list where needed.
void AudioManager::stopTrack(const std::shared_ptr<SmartAudio>& track) {
    cancelFade(*track);
    audioEngine().stop(track->audioId);
    auto& list = track->type == AudioType::BGM ? bgmList_ : sfxList_;
    std::erase(list, track);
}

// --- Music -------------------------------------------------------------------------------------

std::shared_ptr<const SmartAudio> AudioManager::currentBgm() const {
    // During a cross-fade the list holds the old track and then the new one, and the new one is
    // current. After a plain fading stop the last entry is on its way out, so there is no current
    // track.
    if (bgmList_.empty() || bgmList_.back()->fadingOut) return nullptr;
    return bgmList_.back();
}

void AudioManager::playBgm(const std::string& name, float fadeOut, float fadeIn) {
    if (!audio_ || !bgm_) return;
    const SmartAudioInfo* info = findInfo(bgmIndex_, name);
    if (!info) return;
    auto& audio = audioEngine();
    // Asking for the track that is already current does not restart it while it plays, and the
    // fade lengths are ignored; a paused one goes on from its beginning. A track that is fading
    // out is not current, so asking for it again starts a second copy.
    if (currentBgm() && bgmList_.back()->name == name) {
        std::shared_ptr<SmartAudio> current = bgmList_.back();
        switch (audio.getState(current->audioId)) {
            case engine::AudioState::Playing:
            case engine::AudioState::Initializing:
                return;
            case engine::AudioState::Paused:
                audio.setCurrentTime(current->audioId, 0);
                audio.resume(current->audioId);
                return;
            case engine::AudioState::Error:
                // The engine no longer knows it (all sound was stopped behind our back): the
                // entry is stale, and the track starts afresh below.
                stopTrack(current);
                break;
        }
    }
    // An unknown name has returned by now and left the old music on. A file that is missing or
    // fails to start shows only after this, so the old music ends all the same.
    stopBgm(fadeOut);
    // play2d reads a file that is not cached yet, which is all a preload right before would do.
    const std::string path = assetPath(info->file);
    // A track that is to fade in starts silent, so nothing is heard at full volume before the
    // first step.
    const int id = path.empty() ? engine::kInvalidAudioId : audio.play2d(path, true, fadeIn > 0 ? 0.0f : bgmVolume_);
    if (id == engine::kInvalidAudioId) return;
    auto track = record(*info, id, true);
    bgmList_.push_back(track);
    if (fadeIn > 0) startFade(track, fadeIn, false);
}

void AudioManager::stopBgm(float fade) {
    // A track already fading out is not current, so a second stop lets its fade run on.
    if (!currentBgm()) return;
    std::shared_ptr<SmartAudio> current = bgmList_.back();
    if (fade > 0)
        startFade(current, fade, true);
    else
        stopTrack(current);
}

void AudioManager::pauseBgm() {
    if (auto current = currentBgm()) audioEngine().pause(current->audioId);
}

void AudioManager::resumeBgm() {
    if (auto current = currentBgm()) audioEngine().resume(current->audioId);
}

// --- Effects -----------------------------------------------------------------------------------

void AudioManager::forgetLostSfx() {
    std::erase_if(sfxList_, [](const std::shared_ptr<SmartAudio>& fx) {
        return audioEngine().getState(fx->audioId) == engine::AudioState::Error;
    });
}

int AudioManager::playSfx(const std::string& name, bool loop) {
    // Tests follow which sounds the screens ask for (every button's click among them).
    if (isTracingCalls()) traceCall("AudioManager::playSfx(" + name + ")");
    if (!audio_ || !sfx_) return engine::kInvalidAudioId;
    if (static_cast<int>(sfxList_.size()) >= kMaxSfx) {
        // Only a full list is checked for effects the engine forgot, which keeps the usual
        // path free of look-ups and still never lets lost effects hold places for good.
        forgetLostSfx();
        if (static_cast<int>(sfxList_.size()) >= kMaxSfx) return engine::kInvalidAudioId;
    }
    const SmartAudioInfo* info = findInfo(sfxIndex_, name);
    if (!info) return engine::kInvalidAudioId;
    auto& audio = audioEngine();
    const std::string path = assetPath(info->file);
    const int id = path.empty() ? engine::kInvalidAudioId : audio.play2d(path, loop, sfxVolume_);
    // An effect that did not start would never report an end: it is not recorded.
    if (id == engine::kInvalidAudioId) return id;
    // Recorded before the callback is set, so that removeSfxById finds the entry when the end is
    // reported. The callback captures `this`, which is why the destructor stops every listed
    // sound.
    sfxList_.push_back(record(*info, id, loop));
    audio.setFinishCallback(id, [this](int ended, const std::string&) { removeSfxById(ended); });
    ++sfxStarted_;
    return id;
}

// An id that is no longer listed is ignored, since the entry may already have gone through a stop.
void AudioManager::removeSfxById(int audioId) {
    auto it = std::find_if(sfxList_.begin(), sfxList_.end(),
                           [audioId](const std::shared_ptr<SmartAudio>& fx) { return fx->audioId == audioId; });
    if (it != sfxList_.end()) sfxList_.erase(it);
}

// An empty name means every effect; otherwise only the oldest one of that name stops, so with two
// of a name playing the later one goes on.
void AudioManager::stopSfx(const std::string& name) {
    if (name.empty()) {
        // stopTrack would erase from the list this loop walks, so its two steps are done here and
        // the list is cleared afterwards.
        for (const auto& fx : sfxList_) {
            cancelFade(*fx);
            audioEngine().stop(fx->audioId);
        }
        sfxList_.clear();
        return;
    }
    auto it = std::find_if(sfxList_.begin(), sfxList_.end(),
                           [&](const std::shared_ptr<SmartAudio>& fx) { return fx->name == name; });
    if (it != sfxList_.end()) stopTrack(std::shared_ptr<SmartAudio>(*it));
}

// An empty name pauses every effect, a given name only the first in the list. resumeSfx searches
// in the same order and so reaches the same entry while the list is unchanged.
void AudioManager::pauseSfx(const std::string& name) {
    for (const auto& fx : sfxList_) {
        if (!name.empty() && fx->name != name) continue;
        audioEngine().pause(fx->audioId);
        if (!name.empty()) return;
    }
}

void AudioManager::resumeSfx(const std::string& name) {
    for (const auto& fx : sfxList_) {
        if (!name.empty() && fx->name != name) continue;
        audioEngine().resume(fx->audioId);
        if (!name.empty()) return;
    }
}

// --- Everything at once ------------------------------------------------------------------------

void AudioManager::pauseAll() { audioEngine().pauseAll(); }

void AudioManager::resumeAll() { audioEngine().resumeAll(); }

void AudioManager::stopAll() {
    // The engine knows nothing of the fades, and clearing the lists drops the keys needed to
    // unschedule them, so this comes first.
    for (auto* list : {&bgmList_, &sfxList_})
        for (const auto& sound : *list) cancelFade(*sound);
    audioEngine().stopAll();
    bgmList_.clear();
    sfxList_.clear();
}

// --- Switches ----------------------------------------------------------------------------------

void AudioManager::setAudio(bool on) {
    if (on == audio_) return;
    audio_ = on;
    setBgm(on);
    setSfx(on);
    store().setBool(KEY_AUDIO, on);
}

// Turning music on only allows it again; nothing plays until the next playBgm.
void AudioManager::setBgm(bool on) {
    if (on == bgm_) return;
    bgm_ = on;
    if (!on) {
        // Every track goes, the ones still fading out with it.
        while (!bgmList_.empty()) stopTrack(std::shared_ptr<SmartAudio>(bgmList_.back()));
    }
    store().setBool(KEY_AUDIO_BGM, on);
}

void AudioManager::setSfx(bool on) {
    if (on == sfx_) return;
    sfx_ = on;
    if (!on) stopSfx("");
    store().setBool(KEY_AUDIO_SFX, on);
}

// --- Volumes -----------------------------------------------------------------------------------

void AudioManager::setVolume(float volume, bool save) {
    // NaN would come through std::clamp unchanged, so it is dropped before it can reach the engine
    // or the store.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    setBgmVolume(volume_, save);
    setSfxVolume(volume_, save);
    if (save) store().setFloat(KEY_AUDIO_VOLUME, volume_);
}

// Tracks already playing follow at once. Without `save` the value lasts only as long as this
// manager, and the next one reads the stored volume again.
void AudioManager::setBgmVolume(float volume, bool save) {
    if (std::isnan(volume)) return;
    bgmVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& track : bgmList_) audioEngine().setVolume(track->audioId, bgmVolume_);
    if (save) store().setFloat(KEY_AUDIO_BGM_VOLUME, bgmVolume_);
}

void AudioManager::setSfxVolume(float volume, bool save) {
    if (std::isnan(volume)) return;
    sfxVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& fx : sfxList_) audioEngine().setVolume(fx->audioId, sfxVolume_);
    if (save) store().setFloat(KEY_AUDIO_SFX_VOLUME, sfxVolume_);
}

// --- Preloading --------------------------------------------------------------------------------

void AudioManager::preload(const InfoList& infos, const InfoIndex& index, const std::string& name) {
    // A file that cannot be found is skipped, so one missing sound does not keep the rest from
    // loading.
    auto load = [](const SmartAudioInfo& info) {
        const std::string path = assetPath(info.file);
        if (!path.empty()) audioEngine().preload(path);
    };
    // An empty name takes the whole list; a name the index lacks loads nothing.
    if (!name.empty()) {
        if (const SmartAudioInfo* info = findInfo(index, name)) load(*info);
        return;
    }
    for (const auto& info : infos) load(*info);
}

void AudioManager::preloadAll() {
    preloadBgm("");
    preloadSfx("");
}

void AudioManager::preloadBgm(const std::string& name) { preload(bgmInfos_, bgmIndex_, name); }

void AudioManager::preloadSfx(const std::string& name) { preload(sfxInfos_, sfxIndex_, name); }
