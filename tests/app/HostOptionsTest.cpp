// The command line's choice of the desktop's stand-in ad networks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {

std::optional<HostOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "quenmoor");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HostOptionsTest, TheAdNetworksPlayVideosUnlessTheCommandLineSaysOtherwise) {
    struct Case {
        std::vector<std::string> args;
        const char* ads;  // null: refused
    };
    const Case cases[] = {
        {{}, "video"},
        {{"--ads", "none"}, "none"},
        {{"--ads", "failing", "--headless"}, "failing"},
        {{"--ads", "video"}, "video"},
        {{"--ads", "sometimes"}, nullptr},
        {{"--ads"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parse(c.args, error);
        EXPECT_EQ(options.has_value(), c.ads != nullptr) << error;
        if (options) {
            EXPECT_EQ(options->ads, c.ads);
        } else {
            EXPECT_NE(error.find("--ads"), std::string::npos) << error;
        }
    }
    EXPECT_NE(std::string(hostUsage()).find("--ads video|none|failing"), std::string::npos);
}

}  // namespace

namespace {

TEST(HostOptionsTest, AScheduleIsSittingsOfPlayEachFollowedByTimeAway) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        double play, away;
        int sittings;
    };
    const Case cases[] = {
        {{"--headless", "--schedule", "600/7200x12"}, true, 600, 7200, 12},
        {{"--headless", "--schedule", "0.5/0x1", "--autoplay"}, true, 0.5, 0, 1},
        {{"--headless", "--schedule", "600/7200"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "600x12"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "0/7200x12"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "600/-1x12"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "600/7200x0"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "600/7200x12a"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "a/7200x12"}, false, 0, 0, 0},
        {{"--headless", "--schedule"}, false, 0, 0, 0},
        // The schedule says how long each sitting and absence lasts.
        {{"--headless", "--schedule", "600/7200x12", "--seconds", "60"}, false, 0, 0, 0},
        {{"--headless", "--schedule", "600/7200x12", "--away", "60"}, false, 0, 0, 0},
        {{"--schedule", "600/7200x12"}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parse(c.args, error);
        ASSERT_EQ(options.has_value(), c.accepted) << c.args.back() << ": " << error;
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(options->schedule);
        EXPECT_EQ(options->schedule->play, c.play);
        EXPECT_EQ(options->schedule->away, c.away);
        EXPECT_EQ(options->schedule->sittings, c.sittings);
    }
    std::string error;
    EXPECT_FALSE(parse({"--headless", "--seconds", "5"}, error)->schedule);
    EXPECT_NE(std::string(hostUsage()).find("--schedule PLAY/AWAYxN"), std::string::npos);
}

}  // namespace
