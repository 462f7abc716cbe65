#include "platform/AudioManager.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"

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
