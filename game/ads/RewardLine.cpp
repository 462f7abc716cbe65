#include "ads/RewardLine.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace RewardLine {
namespace {

constexpr char kCoinMarkName[] = "coinMark";

// The character positions of every coin sign in a UTF-8 text.
std::vector<int> coinSignPositions(const std::string& text) {
    std::vector<int> positions;
    const std::string sign = kCoinSign;
    int character = 0;
    for (size_t i = 0; i < text.size(); ++character) {
        if (text.compare(i, sign.size(), sign) == 0) positions.push_back(character);
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        i += std::min(length, text.size() - i);
    }
    return positions;
}

}  // namespace

std::string coins(const TrillionNumber& amount) {
    return "{" + amount.toUnitString(2) + kCoinSign + "} " + LocalizedString("MOVIE_MONEY_DESC_TEXT");
}

std::string forKind(int kind, const TrillionNumber& amount) {
    switch (kind) {
        case 1: return "{" + LocalizedString("MOVIE_BADGE_DESC_TEXT") + "} " + LocalizedString("MOVIE_MONEY_DESC_TEXT");
        case 2: return LocalizedString("MOVIE_CD_DESC_TEXT");
        default: return coins(amount);
    }
}

void decorate(Label* label, const Color3B& highlight) {
    if (!label) return;
    Game::changeLabelColor(label, highlight);
    drawCoinMarks(label);
}

void drawCoinMarks(Label* label) {
    if (!label) return;
    while (Node* old = label->getChildByName(kCoinMarkName)) old->removeFromParentAndCleanup(true);
    for (int position : coinSignPositions(label->getString())) {
        Sprite* letter = label->getLetter(position);
        if (!letter) continue;
        auto* coin = Sprite::create(kCoinPicture);
        const Size picture = coin->getContentSize();
        const float height = letter->getContentSize().height;
        if (picture.height > 0 && height > 0) coin->setScale(std::min(1.5f, height * 0.8f / picture.height));
        coin->setPosition(letter->getPosition());
        label->addChild(coin, 1, kCoinMarkName);
        letter->setVisible(false);
    }
}

}  // namespace RewardLine
