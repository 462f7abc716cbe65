/*
 * Keeps the settings as two maps, texts and flags, in one store behind a mutex. The first read
 * parses the text compiled into the build, while loadFromText and reload replace the whole
 * contents. The public functions take the lock, and the helpers expect it to be held already.
 */
#include "core/BuildSettings.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace BuildSettings {

// Made at configure time from the settings file (cmake/BuildSettings.cmake).
extern const unsigned char kEmbeddedText[];
extern const std::size_t kEmbeddedSize;

namespace {

struct Values {
    std::mutex mutex;
    bool loaded = false;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> text;
    std::map<std::string, bool, std::less<>> flags;
};

Values& values() {
    static Values v;
    return v;
}

bool parseInto(Values& v, std::string_view json) {
    v.text.clear();
    v.flags.clear();
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested text from using up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    for (const auto& member : doc.GetObject()) {
        std::string name(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString()) {
            std::string value(member.value.GetString(), member.value.GetStringLength());
            // A text is stored in both maps. One such as "yes" reads as false in getBool, not as
            // the fallback; a JSON boolean has no text, so get returns empty for it.
            v.flags[name] = value == "true" || value == "1";
            v.text[name] = std::move(value);
        } else if (member.value.IsBool()) {
            v.flags[name] = member.value.GetBool();
        }
    }
    return true;
}

void loadEmbeddedLocked(Values& v) {
    // Set before parsing, so a bad text is not parsed again at each read.
    v.loaded = true;
    if (!parseInto(v, std::string_view(reinterpret_cast<const char*>(kEmbeddedText), kEmbeddedSize)))
        engine::logOnce("build-settings-bad", "the build settings are not a JSON object; every setting is empty");
}

Values& loaded() {
    Values& v = values();
    if (!v.loaded) loadEmbeddedLocked(v);
    return v;
}

}  // namespace

std::string get(std::string_view name) {
    std::lock_guard lock(values().mutex);
    const Values& v = loaded();
    auto it = v.text.find(name);
    return it == v.text.end() ? std::string() : it->second;
}

bool getBool(std::string_view name, bool fallback) {
    std::lock_guard lock(values().mutex);
    const Values& v = loaded();
    auto it = v.flags.find(name);
    return it == v.flags.end() ? fallback : it->second;
}

bool loadFromText(std::string_view json) {
    std::lock_guard lock(values().mutex);
    Values& v = values();
    // Counts as loaded even if parsing fails; otherwise the next read would bring the compiled
    // settings back.
    v.loaded = true;
    return parseInto(v, json);
}

void reload() {
    std::lock_guard lock(values().mutex);
    loadEmbeddedLocked(values());
}

std::string launchProblem() {
    // The lock is taken inside get and is not recursive, so it must not be held here.
    if (get("storeCipherKey").empty())
        return "this build has no store key (storeCipherKey in its build settings); "
               "it would write saves that no other build can read";
    return {};
}

}  // namespace BuildSettings
