// PriceDisplay: a price the way every upgrade menu shows it: the two highest groups of four
// digits from the small number atlas ("number/number_skill_shop_org.png"), each followed by the
// picture of its unit word in the display language, then the coin ("number/number_skill_en.png").
//
// How to use it (the party, training and support menus and the hero panel do; the item and
// shop menus are meant to):
//   auto* price = PriceDisplay::create();       // unit pictures of the language chosen now
//   row->addChild(price, 20);
//   price->setPosition(x, y);                   // x: the coin's right edge; y: the digits' middle
//   price->show(game->trainPrice[t]);           // every refresh; redraws only on a change
//   price->setVisible(false);                   // a row without a price (a free first level)
// The pieces are laid out leftwards from the coin, so a longer price grows to the left and the
// coin stays where the row put it. Scale the node to make the whole price larger.
#pragma once

#include <string>

#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

class PriceDisplay : public engine::Node {
public:
    static constexpr int kGroups = 2;

    static PriceDisplay* create();
    bool setup();

    // Draws `price` unless it is the one already drawn.
    void show(const TrillionNumber& price);
    const TrillionNumber& shownPrice() const { return shown; }

    // The unit-word pictures of the display language ("<prefix>_NN.png").
    static std::string unitPrefix();

    engine::LabelAtlas* getDigits(int group) const { return digits[group]; }
    engine::Sprite* getUnit(int group) const { return units[group]; }
    engine::Sprite* getCoin() const { return coin; }

private:
    engine::LabelAtlas* digits[kGroups] = {};
    engine::Sprite* units[kGroups] = {};
    engine::Sprite* coin = nullptr;
    std::string prefix;
    TrillionNumber shown;
    bool drawn = false;
};
