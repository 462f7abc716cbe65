// A close button ("clearClose", "footerClose2") that stays up with nothing done in its panel is a
// panel or pop-up left open that no policy knows how to play: after a while it is closed, so
// that nothing stays in the way of the rest of the game.
#include <string_view>
#include <vector>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// "...Close", or "...Close" and a number (the footer's "footerClose0" to "footerClose4").
bool isCloseName(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    constexpr std::string_view kClose = "Close";
    return end >= kClose.size() && name.substr(end - kClose.size(), kClose.size()) == kClose;
}

// The panel a close button closes: its parent, unless that is the scene itself (then only the
// button counts as its panel).
const engine::Node* panelOf(const engine::Node* close) {
    const engine::Node* parent = close->getParent();
    return parent && parent->getParent() ? parent : close;
}

bool isWithin(const engine::Node* node, const engine::Node* panel) {
    for (; node; node = node->getParent())
        if (node == panel) return true;
    return false;
}

class DismissPolicy final : public AutoplayPolicy {
public:
    explicit DismissPolicy(double afterSeconds) : after(afterSeconds) {}

    std::string_view name() const override { return "dismiss"; }

    // The close buttons that show now, each with the time since it was first seen on a turn or
    // its panel was last worked in. The nodes are only compared, and only while the look that
    // found them holds.
    void watch(const AutoplayTurn& turn) override {
        std::vector<Watched> now;
        for (const Screen::Shown& s : turn.screen.shown()) {
            if (!isCloseName(s.node->getName())) continue;
            double since = turn.now;
            for (const Watched& w : watched)
                if (w.node == s.node) since = w.since;
            now.push_back({s.node, since});
        }
        watched = std::move(now);
    }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Watched* oldest = nullptr;
        for (const Watched& w : watched) {
            if (turn.now - w.since < after) continue;
            const Screen::Shown* s = turn.screen.recordOf(w.node);
            if (s && s->enabled && (!oldest || w.since < oldest->since)) oldest = &w;
        }
        if (!oldest) return std::nullopt;
        return AutoplayAction::tap(Screen::centre(*turn.screen.recordOf(oldest->node)), oldest->node);
    }

    // An action in a panel (or on its close button) shows that someone is handling it.
    void noticeAction(const AutoplayTurn& turn, const AutoplayAction& action, bool) override {
        if (!action.target) return;
        for (Watched& w : watched)
            if (isWithin(action.target, panelOf(w.node))) w.since = turn.now;
    }

private:
    struct Watched {
        const engine::Node* node;
        double since;
    };

    double after;
    std::vector<Watched> watched;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeDismissPolicy(double afterSeconds) {
    return std::make_unique<DismissPolicy>(afterSeconds);
}

}  // namespace autoplay
