/*
 * Compares sinCosDegrees with reference values worked out in long double, counting the error in
 * representable floats instead of a fixed tolerance. Exact quarter turns are checked for equality,
 * a large set of pseudo-random and boundary angles must stay within one float, and angles that are
 * not finite must give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>

#include "engine/base/Angle.h"

using namespace engine;

namespace {

// How many floats lie between a and b.
int64_t floatsApart(float a, float b) {
    // Turns a float's bits into an integer that rises with its value, so neighbouring floats
    // differ by 1. Negative floats have bits that count the wrong way, and the subtraction mirrors
    // them: the one just below zero becomes -1, and -0.0 and 0.0 both become 0. The 64-bit result
    // leaves room for the difference of two values of opposite sign.
    auto ordered = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
    };
    return std::llabs(ordered(a) - ordered(b));
}

struct Exact {
    long double sine, cosine;
};
// The true values, from the long double library on the angle's offset from the nearest
// quarter turn (reduced exactly, so pi's own rounding does not blur whole turns).
Exact exactly(float degrees) {
    // fmod is exact and keeps the sign, so d lies strictly between -360 and 360.
    const long double d = std::fmod(static_cast<long double>(degrees), 360.0L);
    const long double k = std::round(d / 90);
    const long double r = (d - 90 * k) * std::numbers::pi_v<long double> / 180;
    const long double s = std::sin(r), c = std::cos(r);
    // The added 4 brings negative quarter turns into 0..3, so k = -1 selects case 3. For 100
    // degrees k is 1 and r is 10 degrees: the sine is cos 10 and the cosine is -sin 10.
    switch ((static_cast<int>(k) % 4 + 4) % 4) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
    }
}

TEST(SinCosDegrees, QuarterTurnsAreExact) {
    struct Case { float degrees; float sine, cosine; };
    const Case kCases[] = {
        {0, 0, 1},      {90, 1, 0},     {180, 0, -1},    {270, -1, 0},  {360, 0, 1},
        {-90, -1, 0},   {-180, 0, -1},  {450, 1, 0},     {-630, 1, 0},  {3600090, 1, 0},
        {1e16f, 0, 0},  // reduced first, then compared with the true values
    };
    for (const auto& c : kCases) {
        const SinCos t = sinCosDegrees(c.degrees);
        if (c.degrees == 1e16f) {
            const Exact e = exactly(c.degrees);
            EXPECT_LE(floatsApart(t.sine, static_cast<float>(e.sine)), 1);
            EXPECT_LE(floatsApart(t.cosine, static_cast<float>(e.cosine)), 1);
            continue;
        }
        // Equality does not distinguish -0.0 from 0.0, so either sign of zero passes.
        EXPECT_EQ(t.sine, c.sine) << c.degrees;
        EXPECT_EQ(t.cosine, c.cosine) << c.degrees;
    }
}

TEST(SinCosDegrees, WithinOneFloatOfTheTrueValueAtAnyAngle) {
    // The fixed seed repeats the same sequence on each run with the same library, so a failing
    // angle can be found again.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> wide(-1e6f, 1e6f), narrow(-400.0f, 400.0f);
    for (int i = 0; i < 200000; ++i) {
        float degrees = i % 2 ? wide(random) : narrow(random);
        // Multiples of 45 from -360 to 360. The odd ones lie halfway between two quarter turns,
        // where the choice of the nearest one flips.
        if (i % 97 == 0) degrees = 45.0f * static_cast<float>(i % 17 - 8);  // the quarter-turn boundaries
        // Powers of two from 1 down to 2^-59, where the sine is tiny and a fixed tolerance would
        // hide a large relative error.
        if (i % 89 == 0) degrees = std::ldexp(1.0f, -(i % 60));               // tiny turns
        const SinCos t = sinCosDegrees(degrees);
        const Exact e = exactly(degrees);
        ASSERT_LE(floatsApart(t.sine, static_cast<float>(e.sine)), 1) << degrees;
        ASSERT_LE(floatsApart(t.cosine, static_cast<float>(e.cosine)), 1) << degrees;
        ASSERT_EQ(t.sine * t.sine + t.cosine * t.cosine > 0.9999f, true) << degrees;
    }
}

TEST(SinCosDegrees, NotANumberForAnglesThatAreNot) {
    for (float degrees : {std::nanf(""), INFINITY, -INFINITY}) {
        const SinCos t = sinCosDegrees(degrees);
        EXPECT_TRUE(std::isnan(t.sine) && std::isnan(t.cosine)) << degrees;
    }
}

}  // namespace
