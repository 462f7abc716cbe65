// The feature log: the taps it counts as deeds, and the longest stretch without a purchase or
// progress, with where it happened.
#include "app/autoplay/Features.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/platform/Facts.h"

using autoplay::FeatureLog;

namespace {

// A summary member's value is itself JSON text. If the key is missing, the document stays null and
// the caller's IsObject check fails.
rapidjson::Document parsedMember(const engine::SummaryMembers& members, const std::string& key) {
    rapidjson::Document d;
    for (const auto& [name, value] : members)
        if (name == key) d.Parse(value.c_str());
    return d;
}

// Names ending in a number count whatever the number is. gachaTen adds ten draws for one tap,
// while tradeLater and resetOk add nothing, as only tradeYes and resetConfirmOk complete the deed.
TEST(FeatureLogTest, TapsCountAsTheDeedsTheirButtonsStandFor) {
    struct Case {
        const char* target;
        FeatureLog::Feature feature;
        long counted;
    };
    const Case cases[] = {
        {"footerBtn3", FeatureLog::MenusOpened, 1},     {"btnHeroLevelUp", FeatureLog::HeroLevels, 1},
        {"btnPartyBuy12", FeatureLog::Characters, 1},   {"btnPartySpBuy1", FeatureLog::Characters, 1},
        {"btnTrainBuy0", FeatureLog::Trainings, 1},     {"btnSupportBuy7", FeatureLog::Supports, 1},
        {"btnSkill2", FeatureLog::SkillsUsed, 1},       {"questGet4", FeatureLog::Quests, 1},
        {"achiGet0", FeatureLog::Achievements, 1},      {"loginGet", FeatureLog::DailyBonuses, 1},
        {"tradeYes", FeatureLog::Trades, 1},            {"gachaOnce", FeatureLog::Draws, 1},
        {"gachaTen", FeatureLog::Draws, 10},            {"adStandInClose", FeatureLog::Videos, 1},
        {"clearClose", FeatureLog::Clears, 1},          {"resetConfirmOk", FeatureLog::Resets, 1},
        {"tradeLater", FeatureLog::Trades, 0},          {"resetOk", FeatureLog::Resets, 0},
    };
    for (const Case& c : cases) {
        FeatureLog log;
        log.noticeTap(c.target);
        EXPECT_EQ(log.count(c.feature), c.counted) << c.target;
    }
    // A dialog's button tapped again as the dialog goes is one deed; a later one another.
    FeatureLog resets;
    // The taps at 10.0, 10.2 and 10.4 merge into one reset and the tap at 30.0 is the second,
    // which gives 2.
    for (double t : {10.0, 10.2, 10.4, 30.0}) resets.noticeTap("resetConfirmOk", t);
    EXPECT_EQ(resets.count(FeatureLog::Resets), 2);
    FeatureLog log;
    log.noticeTap("someoneElsesButton");
    const auto features = parsedMember(log.summary(0), "features");
    ASSERT_TRUE(features.IsObject());
    // Every feature has to be in the summary even at zero, so a reader can tell a deed never done
    // from one not reported.
    for (int f = 0; f < FeatureLog::kCount; ++f) {
        const char* name = FeatureLog::name(static_cast<FeatureLog::Feature>(f));
        ASSERT_TRUE(features.HasMember(name)) << name;
        EXPECT_EQ(features[name].GetInt(), 0) << name;
    }
}

// The first stretch runs from 0 to 40, when the floor changes. The second ends with the hero tap
// and lasts only 15 seconds. The third has reached 25 at time 80, so 40 is still the longest
// there.
TEST(FeatureLogTest, TheLongestStretchWithoutPurchaseOrProgressIsKeptWithWhereItBegan) {
    engine::Facts& facts = engine::Facts::get();
    facts.clear();
    FeatureLog log;
    facts.setNumber("tower", 2);
    facts.setNumber("topFloor", 7);
    facts.setNumber("heroLevel", 30);
    // The first look only sets the starting values and the time from which the first stretch is
    // measured.
    log.watchFacts(facts, 0);
    log.watchFacts(facts, 40);  // nothing moved for 40 s
    facts.setNumber("topFloor", 8);
    log.watchFacts(facts, 40);
    log.watchFacts(facts, 50);
    // This tap carries no time of its own. It takes effect at the next look, at 55, which is why
    // the stretch still running measures 45 at time 100.
    log.noticeTap("btnHeroLevelUp");  // a purchase ends a stretch too, even with no level seen yet
    log.watchFacts(facts, 55);
    log.watchFacts(facts, 80);
    EXPECT_DOUBLE_EQ(log.longestStuck(80), 40);
    auto stuck = parsedMember(log.summary(80), "stuck");
    ASSERT_TRUE(stuck.IsObject());
    EXPECT_DOUBLE_EQ(stuck["seconds"].GetDouble(), 40);
    EXPECT_DOUBLE_EQ(stuck["from"].GetDouble(), 0);
    // The place is the one where the stretch began, so it names floor 7 although floor 8 had been
    // reached by the time it ended.
    EXPECT_NE(std::string(stuck["where"].GetString()).find("tower 2 floor 7"), std::string::npos)
        << stuck["where"].GetString();
    // The stretch still running counts once it is the longest.
    stuck = parsedMember(log.summary(100), "stuck");
    EXPECT_DOUBLE_EQ(stuck["seconds"].GetDouble(), 45);
    EXPECT_NE(std::string(stuck["where"].GetString()).find("tower 2 floor 8"), std::string::npos);
    // The facts outlive the test, so they are emptied for whichever test runs next.
    facts.clear();
}

}  // namespace
