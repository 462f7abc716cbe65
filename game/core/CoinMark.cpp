#include "core/CoinMark.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace CoinMark {
namespace {

// The character positions of every sign in a UTF-8 text, as the label counts characters.
std::vector<int> signPositions(const std::string& text) {
    std::vector<int> positions;
    const std::string sign = kSign;
    int character = 0;
    for (size_t i = 0; i < text.size(); ++character) {
        if (text.compare(i, sign.size(), sign) == 0) positions.push_back(character);
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        i += std::min(length, text.size() - i);
    }
    return positions;
}

}  // namespace

std::string amount(const TrillionNumber& coins) { return coins.toUnitString(2) + kSign; }

void draw(Label* label) {
    if (!label) return;
    while (Node* old = label->getChildByName(kNodeName)) old->removeFromParentAndCleanup(true);
    const std::vector<int> positions = signPositions(label->getString());
    if (positions.empty()) return;
    for (int position : positions) {
        Sprite* letter = label->getLetter(position);
        if (!letter) continue;
        auto* coin = Sprite::create(kPicture);
        const Size picture = coin->getContentSize();
        const float height = letter->getContentSize().height;
        if (picture.height > 0 && height > 0) coin->setScale(std::min(1.5f, height * 0.8f / picture.height));
        coin->setPosition(letter->getPosition());
        label->addChild(coin, 1, kNodeName);
        letter->setVisible(false);
    }
}

}  // namespace CoinMark
