// The ads, played as a player who likes a free reward: the video button is tapped when it
// comes, each video panel's video watched to its end (the stand-in's close, never its leave),
// the welcome-back coins taken with a video (without one when none can be had), the results
// closed; the share button used while its badge says a share bonus is due; and the cross
// promotion closed once it has been looked at. Panels are touched once they have stood still a
// moment after they appeared, as a person waits for a pop-up to finish opening.
#include <map>
#include <string>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// A pop-up opens in a quarter of a second; touch it once it has stood a moment longer.
constexpr double kSettleSeconds = 0.45;
// A panel's video that does not come in this long was not to be had.
constexpr double kVideoPatience = 1.5;
// The cross promotion is looked at this long.
constexpr double kLookSeconds = 1.5;
// A share at most this often (the bonus is due every three hours anyway).
constexpr double kShareGap = 120;

AutoplayAction tapOn(const Screen::Shown& shown) { return AutoplayAction::tap(Screen::centre(shown), shown.node); }

bool isCloseName(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    return end >= 5 && name.compare(end - 5, 5, "Close") == 0;
}

bool anyPanelUp(const Screen& screen) {
    for (const Screen::Shown& s : screen.shown())
        if (isCloseName(s.node->getName())) return true;
    return false;
}

// Remembers since when each watched name has shown without a break.
class ShownSince {
public:
    void watch(const Screen& screen, double now, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!screen.isShown(name)) {
                since_.erase(name);
            } else if (!since_.count(name)) {
                since_[name] = now;
            }
        }
    }
    // The node of that name, tappable and shown for `seconds` (a settled moment); else null.
    const Screen::Shown* settled(const Screen& screen, double now, const char* name,
                                 double seconds = kSettleSeconds) const {
        auto it = since_.find(name);
        if (it == since_.end() || now - it->second < seconds) return nullptr;
        return screen.findTappable(name);
    }

private:
    std::map<std::string, double> since_;
};

class VideoPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "video"; }

    void watch(const AutoplayTurn& turn) override {
        shown.watch(turn.screen, turn.now,
                    {"adStandInClose", "movieWatch", "movieResultClose", "movieCantPlayClose", "sleepCoinWatch",
                     "sleepCoinTake", "sleepCoinResultClose", "movieButton"});
        if (!turn.screen.isShown("sleepCoinWatch")) sleepWatchTapped = -1;
        if (!turn.screen.isShown("movieWatch")) movieWatchTapped = -1;
        if (turn.screen.isShown("adStandIn")) sleepWatchTapped = movieWatchTapped = -1;
    }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        // An ad on the screen: watched to its end, then closed for the reward.
        if (const Screen::Shown* close = screen.findTappable("adStandInClose")) return tapOn(*close);
        if (screen.isShown("adStandIn")) return AutoplayAction::wait(0.5);
        for (const char* result : {"movieResultClose", "movieCantPlayClose", "sleepCoinResultClose"})
            if (const Screen::Shown* close = shown.settled(screen, now, result)) return tapOn(*close);
        if (const Screen::Shown* watch = shown.settled(screen, now, "movieWatch")) {
            // A watch that starts nothing (the game is busy) is not pressed again: the panel
            // is closed instead.
            if (movieWatchTapped < 0) {
                movieWatchTapped = now;
                return tapOn(*watch);
            }
            if (now - movieWatchTapped < kVideoPatience) return AutoplayAction::wait(0.3);
            movieWatchTapped = -1;
            if (const Screen::Shown* close = screen.findTappable("movieClose")) return tapOn(*close);
        }
        if (const Screen::Shown* watch = shown.settled(screen, now, "sleepCoinWatch")) {
            if (sleepWatchTapped < 0) {
                sleepWatchTapped = now;
                return tapOn(*watch);
            }
            // No video came: the coins are taken as they are.
            if (now - sleepWatchTapped < kVideoPatience) return AutoplayAction::wait(0.3);
            if (const Screen::Shown* take = screen.findTappable("sleepCoinTake")) return tapOn(*take);
        }
        if (anyPanelUp(screen)) return std::nullopt;
        if (const Screen::Shown* button = shown.settled(screen, now, "movieButton")) {
            // It slides in over a second: tapped once it hangs still.
            if (now - lastButtonTap > 2) {
                lastButtonTap = now;
                return tapOn(*button);
            }
        }
        return std::nullopt;
    }

private:
    ShownSince shown;
    double sleepWatchTapped = -1;
    double movieWatchTapped = -1;
    double lastButtonTap = -1e9;
};

class CrossPromotionPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "crossPromotion"; }
    void watch(const AutoplayTurn& turn) override { shown.watch(turn.screen, turn.now, {"crossPromotionClose"}); }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        // Looked at for a moment, then closed: the battle waits behind it.
        if (const Screen::Shown* close = shown.settled(turn.screen, turn.now, "crossPromotionClose", kLookSeconds))
            return tapOn(*close);
        return std::nullopt;
    }

private:
    ShownSince shown;
};

class SharePolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "share"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        if (turn.now - lastShare < kShareGap || !screen.isShown("shareBadge") || anyPanelUp(screen)) return std::nullopt;
        const Screen::Shown* share = screen.findTappable("btnShare");
        if (!share) return std::nullopt;
        lastShare = turn.now;
        return tapOn(*share);
    }

private:
    double lastShare = -1e9;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeVideoPolicy() { return std::make_unique<VideoPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeCrossPromotionPolicy() { return std::make_unique<CrossPromotionPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeSharePolicy() { return std::make_unique<SharePolicy>(); }

}  // namespace autoplay
