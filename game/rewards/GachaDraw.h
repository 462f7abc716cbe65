// One turn of the prize machine: which of the 22 items it gives, and everything the turn
// changes, saved as one.
//
// A turn costs 10 diamonds, except the very first, which is free. The machine rolls one of the
// 22 items evenly. The album item (12) also unlocks one of the 13 prize pictures of the album
// (entries 37 to 49) still locked, so its level counts the pictures won; once every picture is
// won it is rolled again among items 1 to 21 (never 0 or 12). A roll of the party item (11)
// also gives every recruited character one level.
//
// Every random choice is `engine::Random::next() % n`, in this order: the roll, then the
// picture (tried again until a locked one comes up) or the new roll (until it is not 12).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameCounts.h"

class Game;

inline constexpr int GACHA_PRICE = 10;
inline constexpr int GACHA_FIRST_PICTURE = 37;
inline constexpr int GACHA_PICTURE_COUNT = 13;
inline constexpr int GACHA_PARTY_ITEM = 11;
inline constexpr int GACHA_ALBUM_ITEM = 12;

// What a turn gives; deciding it changes nothing but the generator.
struct GachaRoll {
    int roll = 0;          // the first value rolled, 0 to 21
    int item = 0;          // the item given (after a new roll, the new one)
    int picture = -1;      // the album entry unlocked, -1 for none
    bool partyLevelUp = false;
};

// Whether the album item can still give a picture: its level is 12 or less and some prize
// picture is still locked. A save that disagrees with itself (every picture won while the level
// reads lower) rolls again instead, so the machine never searches for a picture that is not
// there.
bool gachaPictureLeft(const Game& game);
GachaRoll rollGachaItem(const Game& game);

struct GachaDrawResult {
    bool made = false;  // false: not free and fewer than 10 diamonds, nothing changed
    bool free = false;
    GachaRoll roll;
    int level = 0;      // the item's level after the turn
};

// Makes one turn: the diamonds (or the free turn), the turn count, the picture, the party's
// levels and the item's level are changed together and saved in one transaction, so a turn cut
// off at any moment is either all on disk or not at all. Achievements and derived values follow.
GachaDrawResult drawGachaItem(Game& game);

// The headless run's summary members of the collections: gachaCount (turns made),
// itemsUnlocked (kinds of items won), itemLevels (their levels together), albumUnlocked
// (album entries unlocked) and shopVideos (the shop's diamond videos paid).
std::vector<std::pair<std::string, std::string>> collectionSummaryMembers();
