// The balance report's plotter on a small made-up trace of two days (each a process of its own,
// whose game time starts again at 0): the days are joined into one run, the milestones found,
// income per minute computed within sittings only, and the plots and the summary written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

#ifdef QM_BALANCE_EXE

std::string line(double t, double clock, int sitting, double away, int tower, int floor, int round, int boss,
                 const char* totalCoin, int resets, int stories) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"t\":%.3f,\"clock\":%.3f,\"sitting\":%d,\"away\":%.0f,\"scene\":\"GameScene\",\"tower\":%d,"
                  "\"topFloor\":%d,\"allRdTopFloor\":%d,\"lastBoss\":%d,\"heroLevel\":5,\"partyLevels\":3,"
                  "\"coin\":\"%s\",\"totalCoin\":\"%s\",\"diamond\":2,\"resetCount\":%d,\"endingWatched\":false,"
                  "\"features\":{\"bosses\":%d,\"stories\":%d},\"stuck\":{\"seconds\":12.5,\"where\":\"tower 1\"}}\n",
                  t, clock, sitting, away, tower, floor, round, boss, totalCoin, totalCoin, resets, boss, stories);
    return text;
}

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(BalanceReportTest, TwoDaysOfTraceBecomeSeriesMilestonesPlotsAndASummary) {
    testsupport::TempDir dir;
    {
        std::ofstream trace(dir.file("trace.jsonl"));
        // Day one: two sittings, the first tower cleared in the second.
        trace << line(0, 0, 0, 0, 0, 1, 1, 1, "0", 0, 1) << line(10, 10, 0, 0, 0, 5, 5, 1, "600", 0, 1)
              << line(10, 10, 0, 3600, 0, 5, 5, 1, "600", 0, 1)
              << line(20, 3620, 1, 0, 0, 30, 30, 2, "100000000000000000000000000000000000000000000", 0, 2)
              << line(30, 3630, 1, 0, 1, 1, 31, 4, "200000000000000000000000000000000000000000000", 0, 2)
              << line(30, 3630, 1, 7200, 1, 1, 31, 4, "200000000000000000000000000000000000000000000", 0, 2);
        // Day two, a new process: its time starts again; a reset and a story in its first sitting.
        trace << line(0, 0, 0, 0, 0, 1, 1, 4, "200000000000000000000000000000000000000000000", 1, 1)
              << line(10, 10, 0, 0, 0, 3, 3, 4, "300000000000000000000000000000000000000000000", 1, 1)
              << "this line was cut short by a stop\n";
    }
    const std::string command = std::string(QM_BALANCE_EXE) + " " + dir.path() + " seedA=" + dir.file("trace.jsonl") +
                                " 2>" + dir.file("err.txt") + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << read(dir.file("err.txt"));
    EXPECT_NE(read(dir.file("err.txt")).find("1 of 9 lines could not be read"), std::string::npos);

    const std::string milestones = read(dir.file("milestones.csv"));
    for (const char* expected : {"seedA,first boss met,0.0,0.0", "seedA,boss 1 beaten,20.0,3620.0",
                                 "seedA,tower 1 cleared,30.0,3630.0", "seedA,reset 1,30.0,10830.0",
                                 "seedA,story 3,30.0,10830.0"})
        EXPECT_NE(milestones.find(expected), std::string::npos) << expected << " in\n" << milestones;

    const std::string series = read(dir.file("series-seedA.csv"));
    // The second day's game time goes on from the first's; income within a sitting only (none
    // across the absence), in coins per minute, the 45-digit totals included.
    EXPECT_NE(series.find("\n40.0,10840.0,GameScene,0,3,3,5,3,300000000000000000000000000000000000000000000,2,1,6e+44\n"),
              std::string::npos)
        << series;
    EXPECT_NE(series.find("\n10.0,10.0,GameScene,0,5,5,5,3,600,2,0,3600\n"), std::string::npos) << series;
    EXPECT_NE(series.find("\n20.0,3620.0,GameScene,0,30,30,5,3,100000000000000000000000000000000000000000000,2,0,\n"),
              std::string::npos)
        << series;

    for (const char* plot : {"floor.png", "tower.png", "coins.png", "income.png", "time-per-tower.png", "waiting.png"})
        EXPECT_GT(std::filesystem::file_size(dir.file(plot)), 1000u) << plot;
    const std::string summary = read(dir.file("summary.md"));
    EXPECT_NE(summary.find("| to tower 2 | 30 s |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("| to the first reset | 30 s |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("| to the ending | not reached |"), std::string::npos) << summary;
}

#endif

}  // namespace
