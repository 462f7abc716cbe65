// DataManager::readCloudCopy: the checks a cloud copy of the store passes before any of it is
// stored. Kept apart from the rest of DataManager so that it stands alone (it reads only its
// argument), for the fuzzing of the import.
#include <algorithm>
#include <cctype>

#include "core/SavedKeys.h"
#include "persistence/DataManager.h"

#include <rapidjson/document.h>

namespace {

// Nesting depth of a JSON text, counted outside strings; stops counting past `limit`.
int nestingDepth(std::string_view json, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Saved keys are letters, digits and "_" (indexed keys end in "_[n]", brackets included).
bool savedKeyShape(std::string_view key) {
    if (key.empty() || key.size() > 80) return false;
    return std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '[' || c == ']';
    });
}

}  // namespace

bool DataManager::readCloudCopy(std::string_view data, CloudCopy& copy) {
    copy = {};
    if (data.size() > kMaxCloudBytes) return false;
    // Parsed without recursion, and only once the nesting is known to be shallow.
    if (nestingDepth(data, kMaxCloudDepth) > kMaxCloudDepth) return false;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(data.data(), data.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    if (doc.MemberCount() > kMaxCloudMembers) return false;
    if (!doc.HasMember(KEY_LAST_CLOUD_SAVE_TIME)) return false;

    const auto members = doc.MemberBegin();
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& m = members[i];
        if (!m.value.IsString() || m.value.GetStringLength() > kMaxCloudValueBytes) continue;
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (!savedKeyShape(key)) continue;
        std::string value(m.value.GetString(), m.value.GetStringLength());
        if (key == KEY_CLOUD_CODE) {
            copy.hasCode = true;
            copy.code = value;
        }
        copy.values.emplace_back(std::move(key), std::move(value));
    }
    return true;
}
