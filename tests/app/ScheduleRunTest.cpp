// A player's day on the command line: `--schedule PLAY/AWAYxN` plays N sittings, each followed by
// an absence. Two runs of one seed and schedule play the same game, and each absence pays what a
// separate `--away` of the same length pays from the same save, the six-hour cap applying to each
// absence. The runs are the real executable's, a few seconds of wall time together.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HostRun.h"
#include "support/TempDir.h"

namespace {

using testsupport::lastLine;
using testsupport::runHost;

rapidjson::Document parsed(const std::string& line) {
    rapidjson::Document d;
    d.Parse(line.c_str());
    return d;
}

// The summary without its wall time, the one member that may differ between equal runs.
std::string withoutWallTime(std::string line) {
    const size_t at = line.find(",\"wallSeconds\":");
    if (at != std::string::npos) line.erase(at, line.find('}', at) - at);
    return line;
}

std::vector<std::string> awayRewards(const std::string& line) {
    std::vector<std::string> coins;
    const auto d = parsed(line);
    if (d.HasParseError() || !d.HasMember("awayRewards") || !d["awayRewards"].IsArray()) return coins;
    for (const auto& c : d["awayRewards"].GetArray())
        if (c.IsString()) coins.emplace_back(c.GetString());
    return coins;
}

void copyFolder(const std::string& from, const std::string& to) {
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

class ScheduleRunTest : public testing::Test {
protected:
    // Plays from an empty save into `folder` past the tutorial (it ends after about three
    // minutes of play): two sittings and an absence between them.
    static std::string playIn(const std::string& folder, const std::string& trace = "") {
        return lastLine(runHost("--headless --autoplay --seed 7 --schedule 150/900x2 --save-dir " + folder +
                                (trace.empty() ? "" : " --trace " + trace)));
    }
};

TEST_F(ScheduleRunTest, TheSameSeedAndScheduleEndTheSameWay) {
    testsupport::TempDir first, second;
    const std::string a = playIn(first.path(), first.file("trace.jsonl")),
                      b = playIn(second.path(), second.file("trace.jsonl"));
    const auto summary = parsed(a);
    ASSERT_FALSE(summary.HasParseError()) << a;
    EXPECT_EQ(summary["gameSeconds"].GetDouble(), 300.0) << a;
    EXPECT_TRUE(summary["tutorFinished"].GetBool()) << a;
    EXPECT_EQ(withoutWallTime(a), withoutWallTime(b));
    // The clock goes on where the day left it: the next day's run sees no absence at its start.
    EXPECT_TRUE(std::filesystem::exists(first.file("headless-clock.txt")));
    // The traces too are the same: a line every 10 s of play and one at each absence.
    std::ifstream ta(first.file("trace.jsonl")), tb(second.file("trace.jsonl"));
    std::string la, lb;
    int lines = 0, aways = 0;
    while (std::getline(ta, la)) {
        ASSERT_TRUE(std::getline(tb, lb));
        EXPECT_EQ(la, lb);
        const auto d = parsed(la);
        ASSERT_FALSE(d.HasParseError()) << la;
        ++lines;
        if (d["away"].GetDouble() > 0) ++aways;
    }
    EXPECT_FALSE(std::getline(tb, lb));
    EXPECT_EQ(aways, 2);
    EXPECT_EQ(lines, 31 + 2);  // at 0, 10, ..., 300 s of play, and the two absences
}

TEST_F(ScheduleRunTest, EachAbsencePaysAsASeparateAwayFromTheSameSave) {
    testsupport::TempDir base, scratch;
    ASSERT_TRUE(parsed(playIn(base.path()))["tutorFinished"].GetBool());
    int copies = 0;
    auto fresh = [&] {
        const std::string folder = scratch.file("save" + std::to_string(copies++));
        copyFolder(base.path(), folder);
        return folder;
    };
    struct Case {
        int away;
        bool capped;  // beyond the six hours paid at most
    };
    std::string capped;
    for (const Case c : {Case{7200, false}, Case{21600, true}, Case{30000, true}}) {
        SCOPED_TRACE(c.away);
        const std::string away = std::to_string(c.away);
        // One frame a sitting: the battle has no time to change what an absence pays.
        const auto scheduled = awayRewards(lastLine(runHost("--headless --schedule 0.02/" + away + "x3 --save-dir " + fresh())));
        // A plain run starts at the machine's time, long after the save: its launch is an absence too.
        const auto separate = awayRewards(lastLine(runHost("--headless --seconds 0 --away " + away + " --save-dir " + fresh())));
        // The launch pays the base's last absence (it left the game closed for a quarter of an
        // hour); then come the schedule's two returns. Its third absence leaves the game closed.
        ASSERT_EQ(scheduled.size(), 3u);
        ASSERT_FALSE(separate.empty());
        EXPECT_NE(scheduled[0], scheduled[1]);
        EXPECT_EQ(scheduled[1], separate.back());
        EXPECT_EQ(scheduled[2], separate.back());
        EXPECT_NE(scheduled[1], "0");
        if (c.capped) {
            if (capped.empty()) capped = scheduled[1];
            EXPECT_EQ(scheduled[1], capped);
        }
    }
}

}  // namespace
