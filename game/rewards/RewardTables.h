// The fixed tables of the reward screens.
#pragma once

#include "core/GameCounts.h"

// Diamonds paid by each achievement when it is claimed (239 in all).
inline constexpr int ACHI_REWARD[ACHI_COUNT] = {3,  3,  10, 5,  3,  3,  5,  20, 10, 3,  3,  3,  3,
                                                3,  3,  5,  10, 3,  3,  5,  10, 3,  5,  5,  10, 5,
                                                5,  5,  10, 10, 10, 10, 10, 10, 10, 10, 5};

// --- The daily log-in bonus: a five-day cycle ----------------------------------------------------
inline constexpr int LOGIN_BONUS_DAYS = 5;
// Diamonds paid on each day of the cycle, day 1 first.
inline constexpr int LOGIN_BONUS_REWARD[LOGIN_BONUS_DAYS] = {3, 3, 7, 7, 10};
// The picture of each day's reward.
inline constexpr const char* LOGIN_BONUS_ICON[LOGIN_BONUS_DAYS] = {
    "dd/icon_shop_06.png", "dd/icon_shop_06.png", "dd/icon_shop_07.png", "dd/icon_shop_07.png",
    "dd/icon_shop_01.png"};

// The day's place in the cycle, kept inside it: a damaged save's day reads as day 1.
inline int loginBonusDay(int dayCount) { return dayCount >= 1 && dayCount <= LOGIN_BONUS_DAYS ? dayCount : 1; }

// --- The daily trade: diamonds for the coins of rewarded videos ----------------------------------
inline constexpr int TRADE_DIAMOND_PRICE = 5;
// The coins offered are worth this many rewarded videos.
inline constexpr float TRADE_VIDEO_REWARDS = 2.0f;
