/*
 * Pins down fillText from both sides. Typed values fill the markers in order, while a marker that
 * cannot be filled stays in the text and causes a log line. The logging test therefore resets the
 * log-once memory first and detaches its capture vector at the end.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(TextFormatTest, MarkersAreFilledByPositionFromTypedValues) {
    EXPECT_EQ(fillText("You found an item: %s!", {"Sword"}), "You found an item: Sword!");
    EXPECT_EQ(fillText("Reach Tower %d, floor %d to reset", {7, 41}), "Reach Tower 7, floor 41 to reset");
    EXPECT_EQ(fillText("Ready in %02d:%02d", {5, 7}), "Ready in 05:07");
    EXPECT_EQ(fillText("Coins: %.0f%s of a video reward", {50.0, "%"}), "Coins: 50% of a video reward");
    EXPECT_EQ(fillText("%d%% more", {30}), "30% more");
    EXPECT_EQ(fillText("%s joined", {12}), "12 joined") << "a whole number reads as text";
    EXPECT_EQ(fillText("no markers", {}), "no markers");
    EXPECT_EQ(fillText("%.0f", {2.5}), "2");
    EXPECT_EQ(fillText("%d", {-3}), "-3");
    EXPECT_EQ(fillText("%lld", {5}), "%lld") << "markers the game does not write stay as they are";
}

TEST(TextFormatTest, AMismatchedTextKeepsItsMarkersAndIsLoggedOnce) {
    std::vector<std::string> log;
    engine::resetLogOnce();
    engine::setLogCapture(&log);
    // A translation that asks for more values than it is given, or of the wrong kind, or a
    // marker meant to crash printf: the marker stays visible.
    EXPECT_EQ(fillText("Day %d reward", {}), "Day %d reward");
    EXPECT_EQ(fillText("Day %d reward", {"five"}), "Day %d reward");
    EXPECT_EQ(fillText("%s and %s", {"a"}), "a and %s");
    // %n uses up no value, so x reaches the first %s; in the next case %d does use up the
    // mismatched a, leaving 3 for %s.
    EXPECT_EQ(fillText("%n%s%s%s%s", {"x"}), "%nx%s%s%s");
    EXPECT_EQ(fillText("%d then %s", {"a", 3}), "%d then 3");
    EXPECT_EQ(fillText("Day %d reward", {}), "Day %d reward");
    // The captured vector dies with this test, so it is detached here.
    engine::setLogCapture(nullptr);
    int dayLines = 0;
    for (const auto& line : log) dayLines += line.find("Day %d reward") != std::string::npos;
    EXPECT_EQ(dayLines, 1) << "each faulty text is logged once";
    // Four different texts failed above, and each should have left a line.
    EXPECT_GE(log.size(), 4u);
}

}  // namespace
