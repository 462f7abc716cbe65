// Now and then a player looks through the footer: each panel opened, looked at and closed, in
// the buttons' order. A panel that does not open (its button hidden or refused) or does not go
// is passed over after a moment; what it leaves open, dismiss closes.
#include <string>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/base/Random.h"

namespace autoplay {
namespace {

constexpr int kPanels = 5;

std::string indexed(const char* base, int i) { return base + std::to_string(i); }

class FooterTourPolicy final : public AutoplayPolicy {
public:
    explicit FooterTourPolicy(FooterTourTiming timing) : timing(timing) {}

    std::string_view name() const override { return "footerTour"; }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        const double now = turn.now;
        if (dueAt < 0) dueAt = now + gap();
        // Each pass either acts, waits for the screen, or moves on to the next step.
        for (;;) {
            switch (step) {
                case Step::Idle:
                    if (now < dueAt) return std::nullopt;
                    panel = 0;
                    step = Step::Open;
                    break;
                case Step::Open: {
                    while (panel < kPanels && !screen.findTappable(indexed("footerBtn", panel))) ++panel;
                    if (panel == kPanels) {
                        step = Step::Idle;
                        dueAt = now + gap();
                        return std::nullopt;
                    }
                    const Screen::Shown* button = screen.findTappable(indexed("footerBtn", panel));
                    enter(Step::Opening, now);
                    return AutoplayAction::tap(Screen::centre(*button), button->node);
                }
                case Step::Opening:
                    if (panelShown(screen)) {
                        enter(Step::Looking, now);
                        return std::nullopt;
                    }
                    if (now - since < timing.patience) return std::nullopt;
                    nextPanel();
                    break;
                case Step::Looking: {
                    if (now - since < timing.look) return std::nullopt;
                    const Screen::Shown* close = screen.findTappable(indexed("footerClose", panel));
                    if (close) {
                        enter(Step::Closing, now);
                        return AutoplayAction::tap(Screen::centre(*close), close->node);
                    }
                    // Closed by something else already, or no close to be had.
                    if (panelShown(screen) && now - since < timing.look + timing.patience) return std::nullopt;
                    nextPanel();
                    break;
                }
                case Step::Closing:
                    if (panelShown(screen) && now - since < timing.patience) return std::nullopt;
                    nextPanel();
                    break;
            }
        }
    }

private:
    enum class Step { Idle, Open, Opening, Looking, Closing };

    double gap() const {
        return timing.minGap + (timing.maxGap - timing.minGap) * static_cast<double>(engine::Random::nextFloat());
    }
    bool panelShown(const Screen& screen) const { return screen.isShown(indexed("footerPanel", panel)); }
    void enter(Step s, double now) {
        step = s;
        since = now;
    }
    void nextPanel() {
        ++panel;
        step = Step::Open;
    }

    FooterTourTiming timing;
    Step step = Step::Idle;
    int panel = 0;
    double since = 0;
    double dueAt = -1;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeFooterTourPolicy(FooterTourTiming timing) {
    return std::make_unique<FooterTourPolicy>(timing);
}

}  // namespace autoplay
