// The log-in record's answer read on its own, as the network may deliver it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ZEROV.h"

namespace {

// Feeds answer bodies straight to ZEROV::readAnswer and checks its result together with both
// fields. A body that is refused must leave the answer without an id or dialog ads, while an
// object with an unusable id still counts as read.
TEST(ZEROVAnswer, OnlyAJsonObjectWithinItsSizeIsRead) {
    struct Case {
        const char* name;
        std::string body;
        bool read;
        std::optional<long long> id;
        bool dialogAds;
    };
    // 1099511627776 is 2^40 and is kept whole; 18446744073709551616 is 2^64, so no id comes out.
    // The last body is well-formed, but its padding alone fills kMaxAnswerBytes.
    const Case cases[] = {
        {"an id and dialog ads", R"({"USERID": 123, "DIALOGAD": 0})", true, 123, true},
        {"an id wider than 32 bits", R"({"USERID": 1099511627776})", true, 1099511627776LL, false},
        {"an id as text", R"({"USERID": "123"})", true, std::nullopt, false},
        {"an id beyond 64 bits", R"({"USERID": 18446744073709551616})", true, std::nullopt, false},
        {"an array", "[1, 2]", false, std::nullopt, false},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), false, std::nullopt, false},
        {"empty", "", false, std::nullopt, false},
        {"too long", R"({"USERID": 1, "pad": ")" + std::string(ZEROV::kMaxAnswerBytes, 'x') + "\"}", false,
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        ZEROV::Answer answer;
        EXPECT_EQ(ZEROV::readAnswer(c.body, answer), c.read) << c.name;
        EXPECT_EQ(answer.userId, c.id) << c.name;
        EXPECT_EQ(answer.dialogAds, c.dialogAds) << c.name;
    }
}

}  // namespace
