/*
 * Draws a price from two groups of digits and unit pictures plus a coin, and repeats that work
 * only when the value changes. setup() builds the pieces and reads the language once, so an
 * existing display keeps its unit pictures if the language changes later. show() then passes the
 * pieces to Game::setTrillionImg. The pointers are null until setup() has run, so show() must not
 * come first.
 */
#include "menus/PriceDisplay.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"

using namespace engine;

PriceDisplay* PriceDisplay::create() { return createAndSetUp<PriceDisplay>(); }

std::string PriceDisplay::unitPrefix() {
    return LocaleManager::getInstance()->getLanguage() == LANGUAGE_JAPANESE ? "number/JP/number_skill_digit"
                                                                             : "number/EN/number_skill_digit";
}

bool PriceDisplay::setup() {
    setName("price");
    prefix = unitPrefix();
    const bool japanese = LocaleManager::getInstance()->getLanguage() == LANGUAGE_JAPANESE;
    coin = Sprite::create("number/number_skill_en.png");
    coin->setAnchorPoint({1, 0.5f});
    coin->setPosition(0, 0);
    addChild(coin, 1);
    for (int i = 0; i < kGroups; ++i) {
        digits[i] = LabelAtlas::create("1234", "number/number_skill_shop_org.png", 12, 14, ',');
        digits[i]->setAnchorPoint({0, 0.5f});
        addChild(digits[i], 1);
        units[i] = Sprite::createWithSpriteFrameName(prefix + "_00.png");
        units[i]->setAnchorPoint({0, 0.5f});
        // The Latin unit letters are drawn larger than the digits they follow.
        if (!japanese) units[i]->setScale(0.8f);
        addChild(units[i], 1);
    }
    show(TrillionNumber());
    return true;
}

void PriceDisplay::show(const TrillionNumber& price) {
    // The drawn flag lets the first call through even if the price equals the default value of
    // shown; setup() relies on that.
    if (drawn && price == shown) return;
    shown = price;
    drawn = true;
    Game::setTrillionImg(digits, units, prefix, kGroups, price, false, coin);
}
