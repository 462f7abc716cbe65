// Treasure (the red chest and its item draw) · BlueTreasure (gems or coins).
#include "battle/Treasure.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameSceneHooks.h"
#include "core/SetUpNode.h"
#include "core/Game.h"
#include "core/TextFormat.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace {

constexpr bool kEncrypted = true;
// The album pictures a chest can give, and the item that gives them.
constexpr int kFirstChestPicture = 37;
// Pictures 37 to 49.
constexpr int kChestPictures = 13;
constexpr int kAlbumItem = 12;
constexpr int kAlbumItemLevelCap = 13;

// The extra reference keeps the animation alive from setup until open plays it; the chest's
// destructor gives it back.
Animation* chestAnimation(const char* pattern) {
    auto* animation = Animation::createWithNumberedFrames(pattern, 7, 0.1f);
    animation->retain();
    return animation;
}

// The sprite starts transparent, so the caller must fade it in. The anchor at the bottom centre
// makes the chest stand on the owner's position.
Sprite* chestSprite(Node* owner, const char* first) {
    auto* sprite = Sprite::createWithSpriteFrameName(first);
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setOpacity(0);
    owner->addChild(sprite);
    owner->setContentSize(sprite->getContentSize());
    return sprite;
}

}  // namespace

// --- Treasure ----------------------------------------------------------------------------------

Treasure* Treasure::create() { return createAndSetUp<Treasure>(); }

Treasure::~Treasure() {
    if (openAnim) openAnim->release();
}

bool Treasure::setup() {
    game = Game::getInstance();
    chest = chestSprite(this, "box_00.png");
    openAnim = chestAnimation("box_%02d.png");
    chest->runAction(Sequence::create(DelayTime::create(0.4f), FadeIn::create(0.5f)));
    return true;
}

void Treasure::open() {
    // The fade-in lasts until 0.9 seconds after setup. A chest opened earlier would still have its
    // opacity changed by it, so it is stopped and full opacity is set by hand.
    chest->stopAllActions();
    chest->setOpacity(255);
    chest->runAction(Sequence::create(Animate::create(openAnim), Hide::create()));
    drawItem();
}

int Treasure::drawItem() {
    // Everything the chest gives is saved with the item, in one transaction.
    std::vector<std::pair<std::string, std::string>> values;
    // A roll of 0 to 8 gives item 0, a 9% chance. The other 91% is shared by items 1 to 21, about
    // 4.3% each.
    int item = Random::next() % 100 < 9 ? 0 : 1 + Random::next() % 21;
    bool skipCharacterBonus = false;
    // Item 12 comes with an album picture that is still locked; the list of locked ones only tells
    // whether any is left.
    if (item == kAlbumItem) {
        std::vector<int> locked;
        for (int k = 0; k < kChestPictures; ++k)
            if (!game->albumUnlocked[kFirstChestPicture + k]) locked.push_back(kFirstChestPicture + k);
        // With every picture already given (a save that disagrees with itself) the item is
        // treated as complete, so the draw can never loop for ever.
        if (game->itemLevel[kAlbumItem] >= kAlbumItemLevelCap || locked.empty()) {
            // The redraw covers items 1 to 21 without 12, so it cannot give item 0.
            do {
                item = 1 + Random::next() % 21;
            } while (item == kAlbumItem);
            // A redraw that lands on item 11 gives the item itself but not the character levels
            // below.
            skipCharacterBonus = true;
        } else {
            int picture = 0;
            // Drawing again until a locked picture comes up ends because at least one of the 13 is
            // locked here.
            do {
                picture = kFirstChestPicture + Random::next() % kChestPictures;
            } while (game->albumUnlocked[picture]);
            game->albumUnlocked[picture] = true;
            game->albumNoti = true;
            // The count stops at 56: 55 becomes 56, and 56 stays 56.
            game->unlockedAlbumCount = std::min(game->unlockedAlbumCount, 55) + 1;
            values.emplace_back(indexedKey(UNLOCKED_ALBUM_KEY, picture), DataManager::toText(true));
            values.emplace_back(ALBUM_NOTI_KEY, DataManager::toText(true));
            values.emplace_back(UNLOCKED_ALBUM_COUNT_KEY, DataManager::toText(game->unlockedAlbumCount));
        }
    }
    // Item 11 also raises each character of level 1 or more by one level; those still at level 0
    // stay there. The new levels join the values saved with the item.
    if (item == 11 && !skipCharacterBonus) {
        for (int i = 0; i < CHAR_COUNT; ++i) {
            if (game->charLevel[i] < 1) continue;
            ++game->charLevel[i];
            values.emplace_back(indexedKey(CHAR_LEVEL_KEY, i), DataManager::toText(game->charLevel[i]));
        }
    }
    // The item given (after a redraw, the redrawn one) counts as a new kind on its first copy;
    // its level and the items-found counter are saved together.
    ++game->questGetItemCount;
    values.emplace_back(QUEST_COUNTER_GET_ITEM_KEY, DataManager::toText(game->questGetItemCount));
    // The collected values are handed over here, so whatever must be saved with the item has to be
    // added before this call.
    game->addItemLevel(item, 1, values);
    // These two are not among the saved values; Game clears them at start-up.
    game->newItemIndex = item;
    game->newItemFound = true;
    return item;
}

// --- BlueTreasure ------------------------------------------------------------------------------

BlueTreasure* BlueTreasure::create(GameSceneHooks* scene) { return createAndSetUp<BlueTreasure>(scene); }

BlueTreasure::~BlueTreasure() {
    if (openAnim) openAnim->release();
}

bool BlueTreasure::setup(GameSceneHooks* hooks) {
    game = Game::getInstance();
    scene = hooks;
    chest = chestSprite(this, "box2_00.png");
    // The chest's picture is what a finger taps.
    chest->setName("blueChest");
    openAnim = chestAnimation("box2_%02d.png");
    chest->runAction(FadeIn::create(0.2f));
    return true;
}

void BlueTreasure::open() {
    // A second tap during the opening must not pay again, so the flag is set before anything else
    // happens.
    if (opened) return;
    opened = true;
    chest->stopAllActions();
    chest->setOpacity(255);
    // The sequence runs on this node and only the frames are aimed at the chest sprite, so the
    // final Hide hides the whole node. In Treasure it hides just the sprite.
    runAction(Sequence::create(TargetedAction::create(chest, Animate::create(openAnim)), Hide::create()));

    DataManager& data = *DataManager::getInstance();
    auto* locale = LocaleManager::getInstance();
    const int r = Random::next() % 100;
    std::string text;
    // Rolls 0 to 79 pay coins, 80 to 94 pay 2 gems and 95 to 99 pay 5 gems: 80%, 15% and 5%. The
    // number passed with the notice text follows the same split: 0, 1 and 2.
    if (r >= 80) {
        const int gems = r >= 95 ? 5 : 2;
        game->diamond += gems;
        data.saveData(DIAMOND_KEY, game->diamond, kEncrypted);
        text = locale->getString("TREASURE_NOTI_TEXT", std::vector<int>{r >= 95 ? 2 : 1}, "");
    } else {
        // The coins are 15% of the current video reward, added to the balance and to the same
        // three totals as in Game::addCoin.
        TrillionNumber coins = game->calMovieReward() * 0.15f;
        game->coin += coins;
        game->curRdTotalCoin += coins;
        game->allRdTotalCoin += coins;
        game->towerTotalCoin += coins;
        // Only the balance is written here; Game::autoSave writes the totals along with it.
        data.saveData(CURR_COIN_KEY, game->coin.toNumString(), kEncrypted);
        text = fillText(locale->getString("TREASURE_NOTI_TEXT", std::vector<int>{0}, "%s"), {coins.toUnitString(2)});
    }
    if (scene) scene->showNoti(text);
    // Gems and coins count on the same quest counter as the items of a red chest.
    ++game->questGetItemCount;
    data.saveData(QUEST_COUNTER_GET_ITEM_KEY, game->questGetItemCount, kEncrypted);
}
