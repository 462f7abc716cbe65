// The battle's policies: a boss that waits, the blue chest, the climb back to the top floor and
// the endless summoning. None of them taps while the floors are turning: a touch on the view
// would stop the turn half-way, and a player waits for the page to settle.
#include <limits>

#include "app/autoplay/Policies.h"
#include "app/autoplay/policies/BattleView.h"

namespace autoplay {
namespace {

// The view of a settled battle, or nothing.
std::optional<BattleView> settledBattle(const Screen& screen) {
    auto battle = findBattleView(screen);
    if (!battle || battle->pages.moving) return std::nullopt;
    return battle;
}

std::optional<AutoplayAction> tapHeroBand(const Screen& screen) {
    const auto battle = settledBattle(screen);
    if (!battle) return std::nullopt;
    const auto point = heroBandPoint(*battle);
    if (!point) return std::nullopt;
    return AutoplayAction::tap(*point, battle->field);
}

class BossPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "boss"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        // The alert hangs over the boss in the floors' content: it shows only on the boss's page.
        if (!turn.screen.isShown("bossAlert")) return std::nullopt;
        return tapHeroBand(turn.screen);
    }
};

class ChestPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "chest"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        if (!findBattleView(screen)) return std::nullopt;
        const auto battle = settledBattle(screen);
        if (battle) {
            if (const Screen::Shown* chest = screen.findTappable("blueChest")) {
                pointerTappedAt = kNever;
                return AutoplayAction::tap(Screen::centre(*chest), chest->node);
            }
        }
        if (turn.now - pointerTappedAt < kArrivalSeconds) {
            // The view is on its way to the chest's floor: keep the other taps from turning it back.
            return AutoplayAction::wait(kRecheckSeconds);
        }
        if (pointerTappedAt != kNever) {
            // It never came into view (taken already, or the pointer leads elsewhere): leave
            // the pointer alone for a while rather than tap it in a loop.
            pointerTappedAt = kNever;
            restUntil = turn.now + kRestSeconds;
        }
        if (turn.now < restUntil || !battle) return std::nullopt;
        const Screen::Shown* pointer = screen.findTappable("headerChestPointer");
        if (!pointer) return std::nullopt;
        pointerTappedAt = turn.now;
        return AutoplayAction::tap(Screen::centre(*pointer), pointer->node);
    }

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    // The view scrolls to the chest in at most 3 s.
    static constexpr double kArrivalSeconds = 4;
    static constexpr double kRecheckSeconds = 0.2;
    static constexpr double kRestSeconds = 10;

    double pointerTappedAt = kNever;
    double restUntil = 0;
};

class TopFloorPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "topFloor"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const Screen::Shown* pointer = screen.findTappable("headerTopPointer");
        const auto top = screen.numberOf("headerTopFloor");
        if (!pointer || !top) return std::nullopt;
        const auto battle = settledBattle(screen);
        if (!battle || battle->pages.current + 1 >= *top) return std::nullopt;
        return AutoplayAction::tap(Screen::centre(*pointer), pointer->node);
    }
};

class SummonPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "summon"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        if (!belowHeroLimit(turn.screen)) return std::nullopt;
        return tapHeroBand(turn.screen);
    }

private:
    // A screen that shows no count (a battle without the footer) is taken as below the limit:
    // a tap at the limit summons nothing and costs nothing, while no tap would stall the climb.
    static bool belowHeroLimit(const Screen& screen) {
        const auto count = screen.numberOf("heroCountLabel");
        const auto limit = screen.numberOf("heroLimitLabel");
        return !count || !limit || *count < *limit;
    }
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeBossPolicy() { return std::make_unique<BossPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeChestPolicy() { return std::make_unique<ChestPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeTopFloorPolicy() { return std::make_unique<TopFloorPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeSummonPolicy() { return std::make_unique<SummonPolicy>(); }

}  // namespace autoplay
