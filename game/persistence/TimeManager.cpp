#include "persistence/TimeManager.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"

namespace {
SingletonSlot<TimeManager>& slot() {
    static SingletonSlot<TimeManager> s;
    return s;
}
}  // namespace

TimeManager* TimeManager::getInstance() {
    return slot().get([] { return new TimeManager(); });
}
void TimeManager::resetInstance() { slot().reset(); }

void TimeManager::pause() { traceCall("TimeManager::pause"); }
void TimeManager::resume() { traceCall("TimeManager::resume"); }
