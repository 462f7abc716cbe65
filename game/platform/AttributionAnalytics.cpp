#include "platform/AttributionAnalytics.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"
#include "platform/CommonFunction.h"

namespace {
SingletonSlot<AttributionAnalytics>& slot() {
    static SingletonSlot<AttributionAnalytics> s;
    return s;
}
}  // namespace

AttributionAnalytics* AttributionAnalytics::getInstance() {
    return slot().get([] { return new AttributionAnalytics(); });
}
void AttributionAnalytics::resetInstance() { slot().reset(); }

void AttributionAnalytics::setDeveloperKey(const std::string& key) {
    traceCall("AttributionAnalytics::setDeveloperKey");
    developerKey_ = key;
}

void AttributionAnalytics::start() {
    traceCall("AttributionAnalytics::start");
    started_ = true;
}

void AttributionAnalytics::onEnterBackground() {
    traceCall("AttributionAnalytics::onEnterBackground");
    started_ = false;
}

void AttributionAnalytics::logEvent(const std::string& name) {
    CommonFunction::getInstance()->logEvent(name);
}
