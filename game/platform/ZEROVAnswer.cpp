// ZEROV::readAnswer: the check of the log-in record's answer, outside input from the network.
// Kept apart from the rest of ZEROV so that it stands alone (it reads only its argument), for
// the fuzzing of the answer.
#include "platform/ZEROV.h"

#include <rapidjson/document.h>

bool ZEROV::readAnswer(std::string_view body, Answer& answer) {
    answer = Answer{};
    if (body.size() > kMaxAnswerBytes) return false;
    rapidjson::Document document;
    // Iterative: nesting in the answer costs no stack.
    document.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    // An id that is not a whole number (text, a fraction, one too wide) is no id.
    const rapidjson::Value& root = document;
    const auto id = root.FindMember("USERID");
    if (id != root.MemberEnd() && id->value.IsInt64()) answer.userId = id->value.GetInt64();
    answer.dialogAds = document.HasMember("DIALOGAD");
    return true;
}
