// The daily offers, as a player takes them: the log-in bonus the moment it is up (get, then
// close), and the day's trade of diamonds for coins when there are diamonds enough to pay.
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"

namespace autoplay {
namespace {

std::optional<AutoplayAction> tapIfTappable(const Screen& screen, std::string_view name) {
    const Screen::Shown* shown = screen.findTappable(name);
    if (!shown) return std::nullopt;
    return AutoplayAction::tap(Screen::centre(*shown), shown->node);
}

class LoginBonusPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "loginBonus"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        if (auto get = tapIfTappable(turn.screen, "loginGet")) return get;
        return tapIfTappable(turn.screen, "loginClose");
    }
};

class TradePolicy final : public AutoplayPolicy {
public:
    explicit TradePolicy(long long price) : price(price) {}
    std::string_view name() const override { return "trade"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        if (auto done = tapIfTappable(screen, "tradeResultClose")) return done;
        if (screen.isShown("tradePanel")) {
            // The offer is open: take it, or put it off when it cannot be paid after all.
            if (auto yes = tapIfTappable(screen, "tradeYes")) return yes;
            return tapIfTappable(screen, "tradeLater");
        }
        const auto diamonds = screen.numberOf("headerDiamond");
        if (!diamonds || *diamonds < price) return std::nullopt;
        return tapIfTappable(screen, "tradeButton");
    }

private:
    long long price;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeLoginBonusPolicy() { return std::make_unique<LoginBonusPolicy>(); }

std::unique_ptr<AutoplayPolicy> makeTradePolicy(long long price) { return std::make_unique<TradePolicy>(price); }

}  // namespace autoplay
