// Game: the derived values of the economy. Levels turn into hit points, attack, speeds,
// appearance intervals and prices here; the battle and the menus only read the results.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/CallTrace.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "core/Growth.h"


namespace {

constexpr GrowthRule kHeroHPRule{0.032f, 0, 0, 8, 3.0f, 1.5f, false, nullptr};
constexpr GrowthRule kHeroAttkRule{0.03f, 0, 0, 8, 3.6, 1.8, true, nullptr};
constexpr GrowthRule kHeroPriceRule{0.0405f, 0.041f, 400, 9, 7.0f, 3.0f, false, nullptr};
constexpr GrowthRule kCharHPRule{0.05f, 0, 0, 7, 5.0f, 2.5f, false, CHAR_HP_MULTIPLIER};
constexpr GrowthRule kCharAttkRule{0.05f, 0, 0, 6, 6.0f, 2.5f, false, CHAR_ATTK_MULTIPLIER};

// The rate falls by 0.00075 per index until it meets the floor: index 0 gives 0.042, index 8 gives
// 0.036, and from index 16 on it stays at 0.03.
GrowthRule charPriceRule(int index) {
    const float rate = std::max(static_cast<float>(0.042 - 0.00075 * index), 0.03f);
    return GrowthRule{rate, 0, 0, 8, 7.0f, 3.0f, false, CHAR_PRICE_MULTIPLIER};
}

// The growth of every value from its table base, one series per value, kept for the process:
// the series depend only on the tables, the modifiers are applied afterwards.
struct GrowthTables {
    // The first table entries, kept as the hero's base at whatever level is asked for, so the
    // bonus shown beside them includes the growth by level.
    TrillionNumber heroHPBase{HERO_HP[0]}, heroAttkBase{HERO_ATTK[0]};
    std::array<TrillionNumber, kHeroBaseLevels> heroHP, heroAttk, heroPrice;
    GrowthSeries heroHPSeries, heroAttkSeries, heroPriceSeries;
    // Index 0 ... 39 the ordinary characters, 40 and 41 the special ones.
    std::array<TrillionNumber, CHAR_COUNT + SP_CHAR_COUNT> hpBase, attkBase, priceBase;
    // Indexed by slot(), like the bases above.
    std::array<GrowthSeries, CHAR_COUNT + SP_CHAR_COUNT> hp, attk, price;

    GrowthTables() {
        for (int i = 0; i < kHeroBaseLevels; ++i) {
            heroHP[i] = HERO_HP[i];
            heroAttk[i] = HERO_ATTK[i];
            heroPrice[i] = std::string_view(HERO_PRICE[i]);
        }
        // Level n sits at index n - 1, so entry 9 is the value of level 10, the level handed over
        // with it. The tables must be filled before this point, because the series start from
        // their entries.
        heroHPSeries = GrowthSeries(kHeroHPRule, heroHP[9], 10);
        heroAttkSeries = GrowthSeries(kHeroAttkRule, heroAttk[9], 10);
        heroPriceSeries = GrowthSeries(kHeroPriceRule, heroPrice[9], 10);
        for (int i = 0; i < CHAR_COUNT + SP_CHAR_COUNT; ++i) {
            const bool special = i >= CHAR_COUNT;
            // The special characters have tables of their own that start at 0, so slot 41 reads
            // entry 1. The same j goes to charPriceRule(), which gives them the rates of indexes 0
            // and 1.
            const int j = special ? i - CHAR_COUNT : i;
            hpBase[i] = std::string_view(special ? SP_CHAR_HP_BASE[j] : CHAR_HP_BASE[j]);
            attkBase[i] = std::string_view(special ? SP_CHAR_ATTK_BASE[j] : CHAR_ATTK_BASE[j]);
            priceBase[i] = std::string_view(special ? SP_CHAR_PRICE_BASE[j] : CHAR_PRICE_BASE[j]);
            hp[i] = GrowthSeries(kCharHPRule, hpBase[i], 0);
            attk[i] = GrowthSeries(kCharAttkRule, attkBase[i], 0);
            price[i] = GrowthSeries(charPriceRule(j), priceBase[i], 0);
        }
    }
};

// An optional rather than a plain static, so that the tables can be dropped and built again within
// one process.
std::optional<GrowthTables>& growthTables() {
    static std::optional<GrowthTables> tables;
    return tables;
}

// Builds the tables on first use. The reference holds only until resetGameGrowth(), so take it
// afresh in each calculation instead of storing it.
GrowthTables& growth() {
    auto& tables = growthTables();
    if (!tables) tables.emplace();
    return *tables;
}

// Callers number the special characters from 0; slot(1, true) is 41.
int slot(int index, bool special) { return special ? CHAR_COUNT + index : index; }

// Levels below 1 (a damaged save) count as level 1 for the hero's tables.
int heroBaseIndex(int level) { return std::clamp(level, 1, kHeroBaseLevels) - 1; }

// (min(level, 250) - 10) / 12, truncating toward zero: 0 up to level 21, at most 20.
int speedSteps(int level) { return (std::min(level, 250) - 10) / 12; }

// Each reset adds a tenth of the original value, without compounding: 3 resets give 1.3.
float resetFactor(int resetCount) { return 1.0f + 0.1f * static_cast<float>(resetCount); }

// The modifier of a training and an item together: 1, plus first + step * (training - 1) once
// the training is learnt, plus perItem * item once the item is owned (single precision).
float levelFactor(int training, float first, float step, int item, float perItem) {
    // The two parts add up instead of multiplying. With first 0.2, step 0.1 and perItem 0.3,
    // training 3 and item 2 give 1 + 0.4 + 0.6 = 2.0. Level 0 of either adds nothing.
    float m = 1.0f;
    if (training >= 1) m += first + step * static_cast<float>(training - 1);
    if (item >= 1) m += perItem * static_cast<float>(item);
    return m;
}

// A party value from its grown value: times its modifier and the reset bonus, with the base,
// the bonus over it and the final value written where the menus and the battle read them.
TrillionNumber finishPartyValue(TrillionNumber v, float factor, int resetCount, const TrillionNumber& tableBase,
                                TrillionNumber& base, TrillionNumber& bonus, TrillionNumber& final) {
    v *= factor;
    v *= resetFactor(resetCount);
    base = tableBase;
    // The bonus is everything above the table base, growth by level included, so base and bonus
    // add up to the final value.
    bonus = v - base;
    final = v;
    return v;
}

}  // namespace

void resetGameGrowth() { growthTables().reset(); }

// --- hero ------------------------------------------------------------------------------------

TrillionNumber Game::calHeroHP(int level) {
    // Besides returning the value, this overwrites heroHP, its base and its bonus. A call for a
    // level other than heroLevel leaves that level's figures in the fields until updateHeroValue()
    // runs again.
    auto& g = growth();
    TrillionNumber v = level > kHeroBaseLevels ? g.heroHPSeries.at(level) : g.heroHP[heroBaseIndex(level)];
    heroHPBase = g.heroHPBase;
    // Item 1 adds 30% per level, so level 2 multiplies by 1.6. The same item raises the party's
    // hit points in calCharHP().
    if (itemLevel[1] > 0) v *= 1.0f + 0.3f * static_cast<float>(itemLevel[1]);
    v *= resetFactor(resetCount);
    heroHPBonus = v - heroHPBase;
    heroHP = v;
    return v;
}

TrillionNumber Game::calHeroAttk(int level) {
    auto& g = growth();
    TrillionNumber v =
        level > kHeroBaseLevels ? g.heroAttkSeries.at(level) : g.heroAttk[heroBaseIndex(level)];
    heroAttkBase = g.heroAttkBase;
    if (itemLevel[0] > 0) v *= 1.0f + 0.3f * static_cast<float>(itemLevel[0]);
    // Training 12 lends the hero a share of the ordinary party's attack: 0.5% at level 1 and 0.06
    // points more per level, so 1.1% at level 11. Characters at level 0 and the special ones do
    // not count. The share is added after item 0's multiplier because calCharAttk() has already
    // applied that item to each member. The calls also refresh the members' stored attack fields.
    if (trainLevel[12] >= 1) {
        TrillionNumber party;
        for (int i = 0; i < CHAR_COUNT; ++i)
            if (charLevel[i] >= 1) party += calCharAttk(i, charLevel[i], false);
        v += party * (0.005f + 0.0006f * static_cast<float>(trainLevel[12] - 1));
    }
    v *= resetFactor(resetCount);
    heroAttkBonus = v - heroAttkBase;
    heroAttk = v;
    return v;
}

// Prices take no modifier here, and nothing is stored: updateHeroValue() writes heroPrice itself.
TrillionNumber Game::calHeroPrice(int level) {
    auto& g = growth();
    return level > kHeroBaseLevels ? g.heroPriceSeries.at(level) : g.heroPrice[heroBaseIndex(level)];
}

float Game::calHeroSpeed(int level) {
    // Each speed step adds 0.01. Level 130 has 10 steps and gives 1.10; with training 9 at level 1
    // and no item the result is 1.10 * 1.1 = 1.21. Steps stop growing at level 250.
    const double s = 1.0 + 0.01 * speedSteps(level);
    const float speed = levelFactor(trainLevel[9], 0.1f, 0.05f, itemLevel[2], 0.03f) * static_cast<float>(s);
    heroSpeedBase = 1.0f;
    heroSpeedBonus = speed - heroSpeedBase;
    heroSpeed = speed;
    return speed;
}

void Game::updateHeroValue() {
    calHeroHP(heroLevel);
    calHeroAttk(heroLevel);
    heroPrice = calHeroPrice(heroLevel);
    calHeroSpeed(heroLevel);
}

// --- party characters ------------------------------------------------------------------------

TrillionNumber Game::calCharHP(int index, int level, bool special) {
    // The slot selects the growth series and table base, while the plain index selects the output
    // field in the ordinary or the special arrays. The three fields are passed by reference and
    // overwritten, whatever level is asked for.
    auto& g = growth();
    const int s = slot(index, special);
    return finishPartyValue(g.hp[s].at(level), levelFactor(trainLevel[10], 0.2f, 0.1f, itemLevel[1], 0.3f),
                            resetCount, g.hpBase[s], special ? spCharHPBase[index] : charHPBase[index],
                            special ? spCharHPBonus[index] : charHPBonus[index],
                            special ? spCharHP[index] : charHP[index]);
}

// Works like calCharHP() with training 11 and item 0. calHeroAttk() also calls it, so a change
// here can move the hero's attack too.
TrillionNumber Game::calCharAttk(int index, int level, bool special) {
    auto& g = growth();
    const int s = slot(index, special);
    return finishPartyValue(g.attk[s].at(level), levelFactor(trainLevel[11], 0.2f, 0.1f, itemLevel[0], 0.3f),
                            resetCount, g.attkBase[s], special ? spCharAttkBase[index] : charAttkBase[index],
                            special ? spCharAttkBonus[index] : charAttkBonus[index],
                            special ? spCharAttk[index] : charAttk[index]);
}

TrillionNumber Game::calCharPrice(int index, int level, bool special) {
    TrillionNumber v = growth().price[slot(index, special)].at(level);
    // Dividing by 1 + 0.05 per item level keeps the price above zero however high the item goes:
    // level 10 gives two thirds of the price, where subtracting 5% per level would reach zero at
    // level 20.
    v *= 1.0f / (1.0f + 0.05f * static_cast<float>(itemLevel[9]));
    return v;
}

float Game::calCharSpeed(int index, int level, bool special) {
    const float base = special ? SP_CHAR_SPEED_BASE[index] : CHAR_SPEED_BASE[index];
    // The steps add a flat 0.01 each, whatever the character's base speed; the training and item
    // factor then scales the sum.
    const double s = base + 0.01 * speedSteps(level);
    const float speed = levelFactor(trainLevel[9], 0.1f, 0.05f, itemLevel[2], 0.03f) * static_cast<float>(s);
    (special ? spCharSpeedBase[index] : charSpeedBase[index]) = base;
    (special ? spCharSpeedBonus[index] : charSpeedBonus[index]) = speed - base;
    (special ? spCharSpeed[index] : charSpeed[index]) = speed;
    return speed;
}

float Game::calCharAppearRate(int index, int level, bool special) {
    const double base = special ? SP_CHAR_APPEAR_RATE_BASE[index] : CHAR_APPEAR_RATE_BASE[index];
    // An interval, so smaller is better: each step takes 1% off the base, down to 80% at level
    // 250. The factor then divides it. A base of 10 at level 250 with training 8 at level 1 and no
    // item gives 8 / 1.03, about 7.77.
    const float interval = static_cast<float>(base + base * -0.01 * speedSteps(level));
    return (1.0f / levelFactor(trainLevel[8], 0.03f, 0.01f, itemLevel[3], 0.02f)) * interval;
}

// Prices and intervals are stored here because their functions only return them; the other three
// write their own fields. It runs for level 0 as well, which gives the price that
// checkHaveNewChar() compares with the coins.
void Game::updateCharValue(int i) {
    const int n = charLevel[i];
    calCharHP(i, n, false);
    calCharAttk(i, n, false);
    charPrice[i] = calCharPrice(i, n, false);
    calCharSpeed(i, n, false);
    charAppearRate[i] = calCharAppearRate(i, n, false);
}

void Game::updateSpCharValue(int j) {
    const int n = spCharLevel[j];
    calCharHP(j, n, true);
    calCharAttk(j, n, true);
    spCharPrice[j] = calCharPrice(j, n, true);
    calCharSpeed(j, n, true);
    spCharAppearRate[j] = calCharAppearRate(j, n, true);
}

void Game::updateArmyValue() {
    traceCall("Game::updateArmyValue");
    // Walk the long series at once first (a late-game save at start-up).
    auto& g = growth();
    // Three hero series and three for each of the 42 characters make 129 requests, exactly what
    // the loops below fill in. A further series needs a larger array.
    GrowthRequest requests[3 + 3 * (CHAR_COUNT + SP_CHAR_COUNT)];
    int count = 0;
    for (auto* series : {&g.heroHPSeries, &g.heroAttkSeries, &g.heroPriceSeries})
        requests[count++] = {series, heroLevel};
    for (int i = 0; i < CHAR_COUNT + SP_CHAR_COUNT; ++i) {
        const int level = i < CHAR_COUNT ? charLevel[i] : spCharLevel[i - CHAR_COUNT];
        for (auto* series : {&g.hp[i], &g.attk[i], &g.price[i]}) requests[count++] = {series, level};
    }
    extendGrowth(requests, count);
    // The hero can go before the party: calHeroAttk() works out the members' attack from charLevel
    // instead of reading the stored values.
    updateHeroValue();
    for (int i = 0; i < CHAR_COUNT; ++i) updateCharValue(i);
    for (int j = 0; j < SP_CHAR_COUNT; ++j) updateSpCharValue(j);
}

// --- limits, prices and targets --------------------------------------------------------------

void Game::updateMaxHero() {
    traceCall("Game::updateMaxHero");
    // Worked out from the levels each time, so repeated calls do not pile up the skill's bonus;
    // call again whenever skill 4 starts or ends. Training 1 at level 10 gives 25, and an active
    // skill 4 at level 2 raises that to 25 + 10 + 25 = 60.
    maxHero = 5 + 2 * trainLevel[1];
    if (skillActive[4] > 0)
        maxHero = static_cast<int>(static_cast<float>(maxHero) + 5.0f * static_cast<float>(skillLevel[4]) + 25.0f);
}

void Game::updateTrainPrice(int train) {
    traceCall("Game::updateTrainPrice(" + std::to_string(train) + ")");
    TrillionNumber p{std::string_view(TRAIN_BASE_PRICE[train])};
    if (itemLevel[10] >= 1) p *= 1.0f / (1.0f + 0.05f * static_cast<float>(itemLevel[10]));
    // The price grows 4.5 times per level already learnt: level 0 pays the discounted base, level
    // 2 pays 20.25 times that.
    for (int i = 0; i < trainLevel[train]; ++i) p *= 4.5f;
    trainPrice[train] = p;
}

void Game::updateSkillPrice(int skill) {
    traceCall("Game::updateSkillPrice(" + std::to_string(skill) + ")");
    TrillionNumber p{std::string_view(SKILL_BASE_PRICE[skill])};
    // The same scheme at 5.5 times per level and with no item discount; level 2 costs 30.25 times
    // the base.
    for (int i = 0; i < skillLevel[skill]; ++i) p *= 5.5f;
    skillPrice[skill] = p;
}

int Game::getCurTopBoss() const {
    // During the tutorial the limit follows the tutorial step, and the tower and floor are
    // ignored.
    if (!tutorFinished) {
        if (tutorIndex < 12) return 5;
        if (tutorIndex < 25) return 9;
        return 10;
    }
    // The clamp keeps a tower number outside the table from reading past it.
    const int total = TOTAL_FLOOR[std::clamp(curTower, 0, TOWER_COUNT - 1)];
    if (curTower >= 8) return total;
    int result = 10;
    // Below tower 8 the limit opens in tens, once the top floor has gone past the previous ten:
    // floor 10 still gives 10, floor 11 gives 20, and floor 35 gives 40 in a tower of at least 40
    // floors.
    for (int k = 1; k <= total / 10; ++k)
        if (curTopFloor > 10 * k) result += 10;
    return result;
}

void Game::checkHaveNewAchi() {
    // The position in this list is the achievement's index in achiUnlocked, so the order must stay
    // as it is, and a new condition needs ACHI_COUNT raised with it.
    const bool reached[ACHI_COUNT] = {
        tutorFinished,            unlockedAlbumCount >= 5,   achiVideoCount >= 3,
        unlockedAlbumCount >= 15, unlockedAlbumCount >= 6,   lastBoss >= 8,
        lastBoss >= 22,           unlockedAlbumCount >= 56,  gachaCount >= 10,
        heroLevel >= 100,         heroLevel >= 1000,         resetCount >= 1,
        resetCount >= 10,         achiLoginCount >= 5,       achiLoginCount >= 30,
        itemUnlockedCount >= 10,  itemUnlockedCount >= 21,   achiHeroCount >= 100,
        achiHeroCount >= 1000,    achiHeroCount >= 10000,    achiHeroCount >= 100000,
        achiEnemyCount >= 100,    achiEnemyCount >= 1000,    achiEnemyCount >= 10000,
        achiEnemyCount >= 100000, curTower >= 1,             curTower >= 2,
        curTower >= 3,            curTower >= 4,             curTower >= 5,
        curTower >= 6,            curTower >= 7,             curTower >= 8,
        curTower >= 9,            curTower >= 10,            curTower >= 11,
        achiCloudSaveCount >= 1,
    };
    for (int k = 0; k < ACHI_COUNT; ++k) {
        // Achievements already unlocked are skipped, so each raises the notice and badge once and
        // stays unlocked even if its condition later stops holding. This function only sets the
        // two flags and does not clear them.
        if (achiUnlocked[k] || !reached[k]) continue;
        achiUnlocked[k] = true;
        newAchiNotice = true;
        newAchiBadge = true;
    }
}

// Looks for an ordinary character that is unlocked, still at level 0 and affordable; a price equal
// to the coins counts. It trusts the stored charPrice, so updateCharValue() must have run since
// the last change to item 9.
bool Game::checkHaveNewChar() const {
    for (int i = 0; i < CHAR_COUNT; ++i)
        if (charUnlocked[i] && charLevel[i] == 0 && charPrice[i] <= coin) return true;
    return false;
}
