// Game: the support skills' timers, as the skill bar starts them and the cooldown video clears
// them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "persistence/DataManager.h"

float Game::calSkillCooldown(int skill) const {
    float base = SKILL_COOLDOWN[skill];
    // Skill 3's row sells a shorter cooldown with every level: 2100 s at level 1, 600 s at its
    // last level.
    if (skill == 3) base = static_cast<float>(2130 - 30 * std::clamp(skillLevel[3], 1, SKILL_3_MAX_LEVEL));
    return base / (1 + 0.05f * static_cast<float>(itemLevel[13]));
}

float Game::calSkillActiveTime(int skill) const {
    float seconds = SKILL_ACTIVE_SECONDS[skill] + static_cast<float>(itemLevel[14 + skill]);
    if (skill == 5) seconds += static_cast<float>(skillLevel[5] - 1);
    return seconds;
}

void Game::refreshSkillCooldowns() {
    std::vector<std::pair<std::string, std::string>> values;
    refreshSkillCooldowns(engine::Clock::get().now(), values);
    DataManager::getInstance()->saveDataTogether(values, true);
}

void Game::refreshSkillCooldowns(int64_t now, std::vector<std::pair<std::string, std::string>>& values) {
    lastRefreshTime = now;
    for (int k = 0; k < SKILL_COUNT; ++k) {
        if (skillLevel[k] < 1) continue;  // a skill never bought has no cooldown to clear
        skillCooldown[k] = 0;
        values.emplace_back(indexedKey(SKILL_COOLDOWN_KEY, k), DataManager::toText(skillCooldown[k]));
    }
    values.emplace_back(LAST_REFRESH_TIME_KEY, std::to_string(now));
}
