// The sine and cosine of an angle in degrees, for turning nodes.
//
// The angle is brought to within 45 degrees of a quarter turn and two short series are summed
// there in double precision. Only additions and products take part, so with contraction off
// every machine gets the same bits; the C library's sinf and cosf differ between libraries
// and processors, and cost several times as much. Quarter turns are exact: 90 degrees has a
// sine of exactly 1 and a cosine of exactly 0, so a node turned upright stays on the pixel
// grid. Both results are within one unit in the last place of float of the true values.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace engine {

struct SinCos {
    float sine = 0;
    float cosine = 1;
};

inline SinCos sinCosDegrees(float degrees) {
    double d = degrees;
    if (!(std::fabs(d) < 1e15)) {  // a turn beyond any real use, or not a number at all
        if (!std::isfinite(d)) {
            constexpr float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan};
        }
        d = std::fmod(d, 360.0);  // exact
    }
    // The nearest quarter turn: adding 1.5 * 2^52 rounds to a whole number, whose low bits
    // then sit at the bottom of the sum's bits. What is left of the angle beside it is exact.
    constexpr double kRound = 0x1.8p52;
    const double rounded = d * (1.0 / 90.0) + kRound;
    uint64_t roundedBits;
    std::memcpy(&roundedBits, &rounded, sizeof roundedBits);
    const uint64_t q = roundedBits & 3;  // the quarter turn, modulo a whole turn
    const double x = (d - (rounded - kRound) * 90.0) * (std::numbers::pi / 180.0);
    // Taylor series to x^9 and x^10, within 2e-9 for |x| <= pi/4, summed in pairs so that a
    // turning sprite does not wait on one long chain of products.
    const double x2 = x * x, x4 = x2 * x2;
    const double s =
        x * ((1 - x2 * (1.0 / 6)) + x4 * ((1.0 / 120 - x2 * (1.0 / 5040)) + x4 * (1.0 / 362880)));
    const double c = (1 - x2 * 0.5) + x4 * ((1.0 / 24 - x2 * (1.0 / 720)) +
                                            x4 * (1.0 / 40320 - x2 * (1.0 / 3628800)));
    // The quarter turn swaps and negates the two without a branch: sprites turning at random
    // angles would make a branch a coin toss.
    uint64_t sb, cb;
    std::memcpy(&sb, &s, sizeof sb);
    std::memcpy(&cb, &c, sizeof cb);
    const uint64_t swap = 0 - (q & 1);
    uint64_t sineBits = (sb & ~swap) | (cb & swap);
    uint64_t cosineBits = (cb & ~swap) | (sb & swap);
    sineBits ^= (q & 2) << 62;
    cosineBits ^= ((q + 1) & 2) << 62;
    double sine, cosine;
    std::memcpy(&sine, &sineBits, sizeof sine);
    std::memcpy(&cosine, &cosineBits, sizeof cosine);
    return {static_cast<float>(sine), static_cast<float>(cosine)};
}

}  // namespace engine
