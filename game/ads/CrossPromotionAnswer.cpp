/*
 * Turns the raw bytes of a JSON answer into a list of picture and link pairs, touching no state
 * outside the call.
 */
#include "ads/CrossPromotionAnswer.h"

#include <rapidjson/document.h>

std::vector<CrossPromotionEntry> readCrossPromotionAnswer(const char* data, size_t size) {
    std::vector<CrossPromotionEntry> entries;
    if (!data || size == 0 || size > CrossPromotionAnswer::kMaxBytes) return entries;
    rapidjson::Document answer;
    // The iterative parser uses no recursion, so deeply nested input cannot exhaust the call
    // stack.
    answer.Parse<rapidjson::kParseIterativeFlag>(data, size);
    if (answer.HasParseError() || !answer.IsObject()) return entries;
    const rapidjson::Value& root = answer;
    auto text = [](const rapidjson::Value& app, const char* name) {
        auto member = app.FindMember(name);
        if (member == app.MemberEnd() || !member->value.IsString()) return std::string();
        return std::string(member->value.GetString(), member->value.GetStringLength());
    };
    for (const char* name : {"App1", "App2", "App3"}) {
        auto app = root.FindMember(name);
        // An entry of the wrong kind counts as absent.
        if (app == root.MemberEnd() || !app->value.IsObject()) continue;
        // A missing "img" or "URL" leaves an empty string in the entry. Absent apps leave no gap:
        // with only "App1" and "App3" present, "App3" is entry 1.
        entries.push_back({text(app->value, "img"), text(app->value, "URL")});
    }
    return entries;
}
