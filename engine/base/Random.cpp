/*
 * One shared generator state feeds both the integer and the float draws, and a forced seed
 * overrides whatever seed() is given.
 */
#include "engine/base/Random.h"

#include <mutex>

namespace engine {
namespace {

// xorshift-based generator (splitmix64 seeding): small state, fast, identical everywhere.
struct Generator {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    void seed(uint32_t s) {
        uint64_t z = s + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state = z ^ (z >> 31);
        // The xorshift steps map zero to zero, so a zero state would return 0 forever.
        if (state == 0) state = 1;
    }
    uint64_t next() {
        uint64_t x = state;
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        state = x;
        return x * 0x2545F4914F6CDD1Dull;
    }
};

Generator gGenerator;
std::optional<uint32_t> gForced;

}  // namespace

void Random::seed(uint32_t seed) { gGenerator.seed(gForced ? *gForced : seed); }

// Shifting out 33 of the 64 bits leaves the top 31, so the result is never negative.
int32_t Random::next() { return static_cast<int32_t>(gGenerator.next() >> 33); }

float Random::nextFloat() { return static_cast<float>(next()) / 2147483648.0f; }

void Random::forceSeed(std::optional<uint32_t> seed) {
    gForced = seed;
    // Passing nullopt lifts the override but leaves the current state running.
    if (seed) gGenerator.seed(*seed);
}

std::optional<uint32_t> Random::forcedSeed() { return gForced; }

}  // namespace engine
