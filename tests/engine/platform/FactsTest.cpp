/*
 * Checks the ordering of numbers held as decimal text, a shared store whose values can be read
 * back as text, number or flag, and an ordered list of summary providers. The store and the list
 * outlive a single test, so each test that fills one clears it both before and after.
 */
#include <gtest/gtest.h>

#include "engine/platform/Facts.h"
#include "engine/platform/HostHooks.h"

namespace {

TEST(FactsTest, DecimalTextsCompareAsTheNumbersTheyWrite) {
    struct Case { const char* a; const char* b; int order; };
    // The 25-digit pair is too long for a 64-bit integer and differs only in its last digit.
    // Leading zeros don't count, so "0009" is below "10" despite being longer. Text that is empty
    // or not all digits gives 0, the same answer as equality.
    constexpr Case kCases[] = {
        {"9", "10", -1},         {"10", "9", 1},     {"123", "123", 0},
        {"0009", "10", -1},      {"0", "000", 0},    {"99999999999999999999", "100000000000000000000", -1},
        {"1234567890123456789012345", "1234567890123456789012344", 1},
        {"12a", "5", 0},         {"", "5", 0},
    };
    for (const auto& c : kCases) EXPECT_EQ(engine::compareDecimal(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(FactsTest, TextsNumbersAndPrefixes) {
    auto& facts = engine::Facts::get();
    facts.clear();
    facts.setText("partyPrice3", "1500");
    facts.setFlag("partyLit3", true);
    facts.setNumber("diamond", 12);
    // This key begins with the whole of "partyPrice3", so the reads below also show that a lookup
    // matches complete keys.
    facts.setText("partyPrice30", "99");
    EXPECT_EQ(facts.text("partyPrice3"), "1500");
    EXPECT_EQ(facts.number("partyPrice3"), 1500);
    EXPECT_TRUE(facts.flag("partyLit3"));
    EXPECT_EQ(facts.text("diamond"), "12");
    EXPECT_FALSE(facts.flag("absent"));
    EXPECT_EQ(facts.number("absent", -1), -1);
    facts.eraseWithPrefix("party");
    EXPECT_FALSE(facts.has("partyPrice3"));
    EXPECT_FALSE(facts.has("partyPrice30"));
    EXPECT_TRUE(facts.has("diamond"));
    facts.clear();
}

TEST(FactsTest, SummaryProvidersKeepTheirOrderAndCanBeReplaced) {
    engine::clearSummaryProviders();
    engine::addSummaryProvider("game", [] { return engine::SummaryMembers{{"tower", "0"}}; });
    engine::addSummaryProvider("scene", [] { return engine::SummaryMembers{{"scene", "\"A\""}}; });
    // Adding under a name already present swaps the provider but keeps its place: "game" stays at
    // index 0, now giving "1".
    engine::addSummaryProvider("game", [] { return engine::SummaryMembers{{"tower", "1"}}; });
    auto members = engine::collectSummary();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], (std::pair<std::string, std::string>{"tower", "1"}));
    EXPECT_EQ(members[1].first, "scene");
    // A null provider takes its name off the list, leaving only "scene".
    engine::addSummaryProvider("game", nullptr);
    EXPECT_EQ(engine::collectSummary().size(), 1u);
    engine::clearSummaryProviders();
}

}  // namespace
