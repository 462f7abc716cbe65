/*
 * Appends each named event as one line of JSON to a file in the writable folder. logEvent() builds
 * the whole record in memory, then opens the file, adds the line and lets the stream close on
 * return. The developer key and the started flag are kept as state that logEvent() does not
 * consult.
 */
#include "platform/AttributionAnalytics.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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
    // The trace leaves the argument out because the key must not reach a log.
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
    traceCall("AttributionAnalytics::logEvent(" + name + ")");
    // The name "win" at time 100 gives {"event":"win","time":100,"params":{"win":"win"}}.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("event");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("time");
    writer.Int64(engine::Clock::get().now());
    writer.Key("params");
    writer.StartObject();
    writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.EndObject();
    writer.EndObject();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kEventFile;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // The writer escapes line breaks inside a name, so this one ends the record.
    out << buffer.GetString() << '\n';
    // A failed open leaves the stream failed too, so one test covers both; the event is then
    // dropped.
    if (!out) engine::logOnce("analytics-file", "the analytics events cannot be written to the save folder");
}
