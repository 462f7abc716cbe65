// The policies of the scenes before and between the main scenes: the language choice, the
// opening's title page and its logo, the lines of every skit, and the tower map. They read the
// facts the scenes publish ("language.deviceButton", "opening.phase") and touch named nodes.
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"

namespace autoplay {
namespace {

// The row's buttons and English, in the order the choice offers them.
constexpr std::string_view kLanguageButtons[] = {"langBtn10", "langBtn2", "langBtn1", "langBtn0"};

std::optional<AutoplayAction> tapShown(const Screen& screen, std::string_view name) {
    const Screen::Shown* shown = screen.findTappable(name);
    if (!shown) return std::nullopt;
    return AutoplayAction::tap(Screen::centre(*shown), shown->node);
}

class LanguagePolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "language"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        // The device's own language (the run's --lang) when it is offered, else the first.
        const std::string wanted = turn.facts.text("language.deviceButton");
        if (!wanted.empty())
            if (auto tap = tapShown(turn.screen, wanted)) return tap;
        for (std::string_view button : kLanguageButtons)
            if (auto tap = tapShown(turn.screen, button)) return tap;
        return std::nullopt;
    }
};

class TitlePolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "title"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        // The title page: a tap shows its lines, the next starts the story; the logo after the
        // second-part opening: a tap goes on to the map.
        const std::string phase = turn.facts.text("opening.phase");
        if (phase != "title" && phase != "titleShown" && phase != "logo") return std::nullopt;
        if (turn.now - lastTap < kGap) return AutoplayAction::wait(kGap - (turn.now - lastTap));
        lastTap = turn.now;
        return tapShown(turn.screen, "openingTap");
    }

private:
    static constexpr double kGap = 1.0;
    double lastTap = -kGap;
};

class SkitPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "skit"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        std::string_view area;
        if (turn.screen.isShown("storyTap")) area = "storyTap";
        else if (turn.screen.isShown("endingTap")) area = "endingTap";
        else if (turn.facts.text("opening.phase") == "story") area = "openingTap";
        if (area.empty()) return std::nullopt;
        // A reader's pace: a line every 0.6 s. Nothing else is touched while a skit plays; a
        // replay is read to its end, never closed.
        if (turn.now - lastTap < kLineSeconds) return AutoplayAction::wait(kLineSeconds - (turn.now - lastTap));
        auto tap = tapShown(turn.screen, area);
        if (!tap) return AutoplayAction::wait(kLineSeconds);
        lastTap = turn.now;
        return tap;
    }

private:
    static constexpr double kLineSeconds = 0.6;
    double lastTap = -kLineSeconds;
};

class MapPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "map"; }
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        // The hero walks by himself: the map is watched, not touched.
        if (!turn.screen.isShown("mapView")) return std::nullopt;
        return AutoplayAction::wait(0.5);
    }
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeLanguagePolicy() { return std::make_unique<LanguagePolicy>(); }
std::unique_ptr<AutoplayPolicy> makeTitlePolicy() { return std::make_unique<TitlePolicy>(); }
std::unique_ptr<AutoplayPolicy> makeSkitPolicy() { return std::make_unique<SkitPolicy>(); }
std::unique_ptr<AutoplayPolicy> makeMapPolicy() { return std::make_unique<MapPolicy>(); }

}  // namespace autoplay
