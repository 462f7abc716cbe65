// The fixed tables of the reward screens.
#pragma once

#include "core/GameCounts.h"

// Diamonds paid by each achievement when it is claimed (239 in all).
inline constexpr int ACHI_REWARD[ACHI_COUNT] = {3,  3,  10, 5,  3,  3,  5,  20, 10, 3,  3,  3,  3,
                                                3,  3,  5,  10, 3,  3,  5,  10, 3,  5,  5,  10, 5,
                                                5,  5,  10, 10, 10, 10, 10, 10, 10, 10, 5};
