// Half an hour of the game as the command line plays it: `quenmoor --headless --seconds 1800
// --autoplay --seed 1` from an empty save buys levels with what the battle pays and climbs past
// floor 5; every hero level above the first was bought by a counted tap. It runs the real
// executable (the hosts' own launch, which a test cannot build), some seconds of wall time: the
// climb needs the half hour.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "app/HostRun.h"
#include "support/TempDir.h"

namespace {

TEST(AutoplayRunTest, HalfAnHourFromAnEmptySaveBuysLevelsAndPassesFloorFive) {
    testsupport::TempDir saves;
    const std::string output =
        testsupport::runHost("--headless --seconds 1800 --autoplay --seed 1 --save-dir " + saves.path());
    // The summary is the last line.
    const size_t end = output.find_last_not_of('\n');
    ASSERT_NE(end, std::string::npos) << "no output";
    const size_t start = output.rfind('\n', end);
    const std::string line = output.substr(start == std::string::npos ? 0 : start + 1, end + 1);
    rapidjson::Document summary;
    summary.Parse(line.c_str());
    ASSERT_FALSE(summary.HasParseError()) << line;
    for (const char* member : {"topFloor", "heroLevel", "boughtHero", "boughtParty", "boughtTraining",
                               "boughtSupport", "skillsFired"})
        ASSERT_TRUE(summary.HasMember(member) && summary[member].IsInt()) << member << " in " << line;
    EXPECT_GT(summary["topFloor"].GetInt(), 5) << line;
    EXPECT_GT(summary["heroLevel"].GetInt(), 1) << line;
    EXPECT_EQ(summary["boughtHero"].GetInt(), summary["heroLevel"].GetInt() - 1) << line;
    EXPECT_GT(summary["boughtParty"].GetInt(), 0) << line;
    std::printf("[ autoplay ] %s\n", line.c_str());
}

}  // namespace
