// The daily offers, as a player takes them: the log-in bonus the moment it is up (get, then
// close), and the day's trade of diamonds for coins when there are diamonds enough to pay.
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// A pop-up's close button ("sleepCoinClose", "footerClose2"): while one shows, the main
// screen's buttons may lie under it.
bool isCloseName(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    constexpr std::string_view kClose = "Close";
    return end >= kClose.size() && name.substr(end - kClose.size(), kClose.size()) == kClose;
}

bool popupInFront(const Screen& screen) {
    for (const Screen::Shown& s : screen.shown())
        if (isCloseName(s.node->getName())) return true;
    return false;
}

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
            tappedAt = -1;
            // The offer is open: take it, or put it off when it cannot be paid after all.
            if (auto yes = tapIfTappable(screen, "tradeYes")) return yes;
            return tapIfTappable(screen, "tradeLater");
        }
        if (tappedAt >= 0 && turn.now - tappedAt < kOpenSeconds) return AutoplayAction::wait(kRecheckSeconds);
        if (tappedAt >= 0) {
            // The offer never opened (something else took the tap): leave it for a while.
            tappedAt = -1;
            restUntil = turn.now + kRestSeconds;
        }
        if (turn.now < restUntil || popupInFront(screen)) return std::nullopt;
        const auto diamonds = screen.numberOf("headerDiamond");
        if (!diamonds || *diamonds < price) return std::nullopt;
        auto tap = tapIfTappable(screen, "tradeButton");
        if (tap) tappedAt = turn.now;
        return tap;
    }

private:
    static constexpr double kOpenSeconds = 1;
    static constexpr double kRecheckSeconds = 0.2;
    static constexpr double kRestSeconds = 10;

    long long price;
    double tappedAt = -1;
    double restUntil = 0;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeLoginBonusPolicy() { return std::make_unique<LoginBonusPolicy>(); }

std::unique_ptr<AutoplayPolicy> makeTradePolicy(long long price) { return std::make_unique<TradePolicy>(price); }

}  // namespace autoplay
