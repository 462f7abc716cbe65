/*
 * Checks that text quoted by jsonQuoted parses back through RapidJSON unchanged, including quotes,
 * backslashes, control characters and multi-byte characters.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace {

TEST(JsonTextTest, AnyTextReadsBackAsItself) {
    const std::string cases[] = {"", "GameScene", "tower 1 floor 10", "say \"hi\"", "C:\\saves", "line\nnext\ttab",
                                 std::string("nul\0end", 7), "塔の上 🪙"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const std::string json = "[" + engine::jsonQuoted(text) + "]";
        rapidjson::Document doc;
        ASSERT_FALSE(doc.Parse(json.c_str(), json.size()).HasParseError()) << json;
        // The length is passed because "nul\0end" would otherwise be cut at its zero byte.
        EXPECT_EQ(std::string(doc[0].GetString(), doc[0].GetStringLength()), text);
    }
}

}  // namespace
