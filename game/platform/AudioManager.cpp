/*
 * Finds a sound effect's full path by its file name and hands it to the engine's audio to play,
 * while the catalogue's path is merely remembered.
 */
#include "platform/AudioManager.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {
SingletonSlot<AudioManager>& slot() {
    static SingletonSlot<AudioManager> s;
    return s;
}
}  // namespace

AudioManager* AudioManager::getInstance() {
    return slot().get([] { return new AudioManager(); });
}
void AudioManager::resetInstance() { slot().reset(); }

bool AudioManager::loadConfigFile(const std::string& path) {
    traceCall("AudioManager::loadConfigFile(" + path + ")");
    configPath_ = path;
    return false;
}

int AudioManager::playSfx(const std::string& file) {
    traceCall("AudioManager::playSfx(" + file + ")");
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    // An empty path means the file was not found, so the engine is not asked to play.
    if (path.empty()) return engine::kInvalidAudioId;
    return engine::AudioEngine::instance().play2d(path);
}
