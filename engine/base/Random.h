// The process-wide game generator. Every random choice of the game draws from it as
// `next() % n`, so a seeded run replays exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Random {
public:
    // Seeds the generator, unless the host fixed a seed (then that seed is used instead).
    static void seed(uint32_t seed);
    // A value from 0 to 2^31 - 1.
    static int32_t next();
    // A float in [0, 1).
    static float nextFloat();
    // The host's --seed: every later seed() call uses it.
    static void forceSeed(std::optional<uint32_t> seed);
    static std::optional<uint32_t> forcedSeed();
};

}  // namespace engine
