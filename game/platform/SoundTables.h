// The music of each tower, as the main scene plays it.
#pragma once

#include <string>

inline constexpr int STAGE_BGM_COUNT = 12;
inline constexpr const char* STAGE_BGM[STAGE_BGM_COUNT] = {
    "sounds/BGM/MNF-116-25.mp3", "sounds/BGM/NSF-410-11.mp3", "sounds/BGM/NSF-362-15.mp3",
    "sounds/BGM/MNF-067-17.mp3", "sounds/BGM/NSR-471-08.mp3", "sounds/BGM/NSR-458-03.mp3",
    "sounds/BGM/NSF-410-13.mp3", "sounds/BGM/NSF-328-10.mp3", "sounds/BGM/NSC-SC-5708.mp3",
    "sounds/BGM/NSR-467-21.mp3", "sounds/BGM/MNF-068-08.mp3", "sounds/BGM/NSF-162-24.mp3"};

// The track of `tower`, or "" for a tower outside 0..11 (a damaged save), which plays nothing.
inline std::string stageBgm(int tower) {
    return tower >= 0 && tower < STAGE_BGM_COUNT ? STAGE_BGM[tower] : "";
}
