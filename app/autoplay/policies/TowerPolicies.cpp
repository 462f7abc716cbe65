// Between one stretch of play and the next: the clear panel (one tap on "clearSkip" skips its
// reveal, then "clearClose"), the rest panel ("restClose") and the notices shown once at start-up
// ("noticeEndClose", "noticeTowersClose"); and the reset, run when the game says the round may
// be reset ("canReset") and the climb has stood still for a while ("topFloor" unchanged): the
// item menu's reset button ("itemResetBtn", in "footerPanel3"), the offer ("resetOk") and the
// confirmation ("resetConfirmOk").
#include <string>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

AutoplayAction tapOn(const Screen::Shown& shown) { return AutoplayAction::tap(Screen::centre(shown), shown.node); }

// The node of that name shows at full size (its panel has finished popping in).
bool fullSize(const Screen::Shown& shown) {
    for (const engine::Node* n = shown.node; n; n = n->getParent())
        if (n->getScaleX() < 0.999f || n->getScaleY() < 0.999f) return false;
    return true;
}

class TowerPanelsPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "towerPanels"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        if (const Screen::Shown* close = screen.findTappable("clearClose")) return tapOn(*close);
        // The clear panel's screen-wide tap area shows while the panel does.
        if (const Screen::Shown* skip = screen.findTappable("clearSkip")) {
            // One tap shows the rest of the results; then the close button comes.
            if (skipped != skip->node) {
                skipped = skip->node;
                return tapOn(*skip);
            }
        }
        for (const char* name : {"restClose", "noticeEndClose", "noticeTowersClose"})
            if (const Screen::Shown* close = screen.findTappable(name); close && fullSize(*close)) return tapOn(*close);
        return std::nullopt;
    }

private:
    const engine::Node* skipped = nullptr;  // the last panel's tap area, only compared
};

class ResetPolicy final : public AutoplayPolicy {
public:
    explicit ResetPolicy(double stillSeconds) : still(stillSeconds) {}

    std::string_view name() const override { return "reset"; }

    void watch(const AutoplayTurn& turn) override {
        const std::string floor = turn.facts.text("topFloor");
        if (!started || floor != lastFloor) floorSince = turn.now;
        started = true;
        lastFloor = floor;
    }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        // The confirmation, once it is up, is answered whatever else holds.
        if (const Screen::Shown* yes = screen.findTappable("resetConfirmOk"); yes && fullSize(*yes)) return tapOn(*yes);
        if (!turn.facts.flag("canReset") || now - floorSince < still || now < restUntil) {
            step = Step::Idle;
            return std::nullopt;
        }
        if (const Screen::Shown* ok = screen.findTappable("resetOk"); ok && fullSize(*ok)) return tapOn(*ok);
        if (screen.isShown("resetOk") || screen.isShown("resetConfirmOk")) return AutoplayAction::wait(0.2f);
        if (const Screen::Shown* button = screen.findTappable("itemResetBtn")) {
            step = Step::Opened;
            since = now;
            return tapOn(*button);
        }
        switch (step) {
            case Step::Idle: {
                const Screen::Shown* items = screen.findTappable("footerBtn3");
                if (!items || screen.isShown("footerPanel3")) return std::nullopt;
                step = Step::Opening;
                since = now;
                return tapOn(*items);
            }
            case Step::Opening:
            case Step::Opened:
                // The reset row never came, or the offer never opened: try again later.
                if (now - since > kPatience) {
                    step = Step::Idle;
                    restUntil = now + kRestSeconds;
                }
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    enum class Step { Idle, Opening, Opened };
    static constexpr double kPatience = 3;
    static constexpr double kRestSeconds = 60;

    double still;
    bool started = false;
    std::string lastFloor;
    double floorSince = 0;
    Step step = Step::Idle;
    double since = 0;
    double restUntil = 0;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeTowerPanelsPolicy() { return std::make_unique<TowerPanelsPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeResetPolicy(double stillSeconds) {
    return std::make_unique<ResetPolicy>(stillSeconds);
}

}  // namespace autoplay
