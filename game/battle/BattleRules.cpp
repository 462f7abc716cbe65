/*
 * Answers the battle's shared questions about towers, coins, sounds and critical blows; these
 * functions keep no state of their own, but the coin payment changes the Game passed in.
 */
#include "battle/BattleRules.h"

#include <algorithm>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"

int towerIndex(const Game& game) { return std::clamp(game.curTower, 0, TOWER_COUNT - 1); }

int towerFloorCount(const Game& game) { return TOTAL_FLOOR[towerIndex(game)]; }

int floorsBeforeTower(int tower) {
    int sum = 0;
    // The bound may reach TOWER_COUNT itself, so the sum over all towers can be asked for; tower 0
    // gives 0.
    for (int t = 0; t < std::clamp(tower, 0, TOWER_COUNT); ++t) sum += TOTAL_FLOOR[t];
    return sum;
}

void payMonsterCoins(Game& game, const TrillionNumber& coins) {
    game.coin += coins;
    game.towerTotalCoin += coins;
    game.curRdTotalCoin += coins;
}

void playSfx(const Game&, const std::string& file) { AudioManager::getInstance()->playSfx(file); }

std::string battleTextFont(const Game&) { return Game::getTxtFontName(false); }

float criticalChance(int level) { return level <= 0 ? 0.0f : 0.05f + 0.03f * static_cast<float>(level - 1); }

float criticalDamage(int level) { return level <= 0 ? 1.0f : 1.5f + 0.05f * static_cast<float>(level - 1); }
