/*
 * Joins a run in braces with a localized text, leaving their order to LocaleManager, and later has
 * Game colour those runs on the finished label.
 */
#include "ads/RewardLine.h"

#include "core/Game.h"
#include "engine/scene/Label.h"
#include "platform/LocaleManager.h"

using namespace engine;

namespace RewardLine {

std::string coins(const TrillionNumber& amount) {
    return LocaleManager::getInstance()->joinPhrases("{" + CoinMark::amount(amount) + "}",
                                                     LocalizedString("MOVIE_MONEY_DESC_TEXT"));
}

std::string forKind(int kind, const TrillionNumber& amount) {
    switch (kind) {
        case 1:
            return LocaleManager::getInstance()->joinPhrases("{" + LocalizedString("MOVIE_BADGE_DESC_TEXT") + "}",
                                                             LocalizedString("MOVIE_MONEY_DESC_TEXT"));
        case 2: return LocalizedString("MOVIE_CD_DESC_TEXT");
        // A kind other than 1 and 2 also gets the coin line.
        default: return coins(amount);
    }
}

// A null label is ignored, so a caller need not check it first.
void decorate(Label* label, const Color3B& highlight) {
    if (!label) return;
    Game::changeLabelColor(label, highlight);
}

}  // namespace RewardLine
