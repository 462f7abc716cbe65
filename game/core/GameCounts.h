// How many of each thing the game has: trainings, support skills, items, party characters,
// special characters, stages, album pictures, achievements, towers and bosses.
#pragma once

inline constexpr int TRAIN_COUNT = 14;
inline constexpr int SKILL_COUNT = 8;
inline constexpr int ITEM_COUNT = 22;
inline constexpr int CHAR_COUNT = 40;
inline constexpr int SP_CHAR_COUNT = 2;
inline constexpr int STAGE_COUNT = 40;
inline constexpr int ALBUM_COUNT = 56;
inline constexpr int ACHI_COUNT = 37;
inline constexpr int TOWER_COUNT = 12;
inline constexpr int BOSS_COUNT = 40;
