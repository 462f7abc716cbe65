// The command line's choice of the desktop's stand-in ad networks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace {

// Builds an argv as main would get it, with the program name first. The name goes in before the
// pointers are taken, because inserting moves the strings they point into; args is held by value
// and outlives the call.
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
    // The first row shows the default without an option. The last two are both refusals: an
    // unknown value, and the option with no value after it.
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
            // A refusal must name the option at fault.
            EXPECT_NE(error.find("--ads"), std::string::npos) << error;
        }
    }
    EXPECT_NE(std::string(hostUsage()).find("--ads video|none|failing"), std::string::npos);
}

}  // namespace
