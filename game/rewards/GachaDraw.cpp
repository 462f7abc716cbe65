/*
 * Rolls and books one turn of the prize machine. drawGachaItem tests whether the turn can be paid,
 * takes the outcome from rollGachaItem, changes Game in memory and gathers each changed key with
 * its new text in one list, which addItemLevel receives as the last step. The roll reads the album
 * flags before the draw sets one, so those two steps cannot be swapped. collectionSummaryMembers
 * stands apart and turns the counters of the shared Game into text.
 */
#include "rewards/GachaDraw.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Random.h"
#include "persistence/DataManager.h"

using engine::Random;

namespace {

// The album item's level counts the pictures won, thirteen at most.
constexpr int kAlbumItemLastPictureLevel = GACHA_PICTURE_COUNT - 1;

}  // namespace

bool gachaPictureLeft(const Game& game) {
    // At level 12 a thirteenth picture can still come; at 13 the answer is no before the flags are
    // looked at.
    if (game.itemLevel[GACHA_ALBUM_ITEM] > kAlbumItemLastPictureLevel) return false;
    for (int k = 0; k < GACHA_PICTURE_COUNT; ++k)
        if (!game.albumUnlocked[GACHA_FIRST_PICTURE + k]) return true;
    return false;
}

GachaRoll rollGachaItem(const Game& game) {
    GachaRoll r;
    r.roll = Random::next() % ITEM_COUNT;
    r.item = r.roll;
    if (r.roll == GACHA_ALBUM_ITEM) {
        if (gachaPictureLeft(game)) {
            int picture = 0;
            // This ends because gachaPictureLeft has just found a locked entry in the same range.
            do {
                picture = GACHA_FIRST_PICTURE + Random::next() % GACHA_PICTURE_COUNT;
            } while (game.albumUnlocked[picture]);
            r.picture = picture;
        } else {
            // Every picture is won: the turn gives one of the other items instead, with no
            // effect of its own.
            do {
                // The remainder runs from 0 to 20 and is moved up to 1 to 21; a remainder of 11
                // gives 12 and is tried again.
                r.item = Random::next() % (ITEM_COUNT - 1) + 1;
            } while (r.item == GACHA_ALBUM_ITEM);
        }
    }
    // This tests the first roll, so a replacement that happens to be item 11 levels no characters.
    r.partyLevelUp = r.roll == GACHA_PARTY_ITEM;
    return r;
}

GachaDrawResult drawGachaItem(Game& game) {
    GachaDrawResult result;
    result.free = game.firstGacha;
    // This comes before any change: with 9 diamonds and no free turn the caller gets made still
    // false.
    if (!result.free && game.diamond < GACHA_PRICE) return result;
    result.made = true;
    result.roll = rollGachaItem(game);

    std::vector<std::pair<std::string, std::string>> values;
    if (result.free) {
        game.firstGacha = false;
        values.emplace_back(FIRST_GACHA_KEY, DataManager::toText(false));
    } else {
        game.diamond -= GACHA_PRICE;
        values.emplace_back(DIAMOND_KEY, DataManager::toText(game.diamond));
    }
    ++game.gachaCount;
    values.emplace_back(GACHA_COUNT_KEY, DataManager::toText(game.gachaCount));

    if (const int picture = result.roll.picture; picture >= 0) {
        game.albumUnlocked[picture] = true;
        game.albumNoti = true;
        game.unlockedAlbumCount = std::min(game.unlockedAlbumCount + 1, ALBUM_COUNT);
        values.emplace_back(indexedKey(UNLOCKED_ALBUM_KEY, picture), DataManager::toText(true));
        values.emplace_back(ALBUM_NOTI_KEY, DataManager::toText(true));
        values.emplace_back(UNLOCKED_ALBUM_COUNT_KEY, DataManager::toText(game.unlockedAlbumCount));
    }
    if (result.roll.partyLevelUp) {
        for (int i = 0; i < CHAR_COUNT; ++i) {
            // Level 0 marks a character not recruited, who must not be gained this way.
            if (game.charLevel[i] < 1) continue;
            ++game.charLevel[i];
            values.emplace_back(indexedKey(CHAR_LEVEL_KEY, i), DataManager::toText(game.charLevel[i]));
        }
    }
    // The item's level (and, for a first copy, the count of kinds, whichever roll gave it)
    // joins the rest in the one transaction; achievements and derived values follow.
    game.addItemLevel(result.roll.item, 1, values);
    result.level = game.itemLevel[result.roll.item];
    return result;
}

std::vector<std::pair<std::string, std::string>> collectionSummaryMembers() {
    const Game* game = Game::getInstance();
    long long levels = 0;
    for (int level : game->itemLevel) levels += level;
    return {{"gachaCount", std::to_string(game->gachaCount)},
            {"itemsUnlocked", std::to_string(game->itemUnlockedCount)},
            {"itemLevels", std::to_string(levels)},
            {"albumUnlocked", std::to_string(game->unlockedAlbumCount)},
            {"shopVideos", std::to_string(game->achiVideoCount)}};
}
