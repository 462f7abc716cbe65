// The tutorial, played as a new player follows it: a tap where the pointer ("tutorPointer")
// shows once it stands still, and a swipe of the floors a page to the left while the swipe band
// ("tutorBand") shows. Between two taps on the pointer the battle's own taps get their turn: the
// pointer may wait on a button the coins cannot pay yet, and the heroes earn them.
#include <cmath>

#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "app/autoplay/policies/BattleView.h"
#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// The pointer bobs and then rests a second; it is taken as still after this long in one place.
constexpr double kStillSeconds = 0.3;
// The pointer is tapped at most this often.
constexpr double kTapGap = 2;
// A swipe and the page turn it starts take this long.
constexpr float kSwipeSeconds = 0.3f;
constexpr double kSwipeGap = 1.5;

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.origin.x - b.origin.x) < 0.5f && std::fabs(a.origin.y - b.origin.y) < 0.5f &&
           std::fabs(a.size.width - b.size.width) < 0.5f && std::fabs(a.size.height - b.size.height) < 0.5f;
}

class TutorialPolicy final : public AutoplayPolicy {
public:
    std::string_view name() const override { return "tutorial"; }

    void watch(const AutoplayTurn& turn) override {
        const Screen::Shown* pointer = turn.screen.find("tutorPointer");
        if (!pointer) {
            seen = false;
            return;
        }
        if (!seen || !sameRect(pointer->rect, lastRect)) stillSince = turn.now;
        seen = true;
        lastRect = pointer->rect;
    }

    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        const Screen& screen = turn.screen;
        if (const Screen::Shown* band = screen.find("tutorBand")) return swipeAcross(turn, *band);
        const Screen::Shown* pointer = screen.findTappable("tutorPointer");
        if (!pointer || turn.now - stillSince < kStillSeconds || turn.now < nextTapAt) return std::nullopt;
        nextTapAt = turn.now + kTapGap;
        const engine::Vec2 at = Screen::centre(*pointer);
        return AutoplayAction::tap(at, pointedControl(screen, at, pointer->node));
    }

private:
    // The control the tap lands on, when it is one of those the tutorial points at, so that the
    // policies that count what taps buy see the tap as theirs; else the pointer.
    static const engine::Node* pointedControl(const Screen& screen, engine::Vec2 at, const engine::Node* pointer) {
        for (const char* name : {"btnHeroLevelUp", "footerBtn0", "btnPartySpBuy0"})
            if (const Screen::Shown* control = screen.findTappable(name); control && control->rect.containsPoint(at))
                return control->node;
        return pointer;
    }

    // A page to the left, through the band across the floors: the floors turn and the tutorial
    // takes the turn as the swipe it asked for.
    std::optional<AutoplayAction> swipeAcross(const AutoplayTurn& turn, const Screen::Shown& band) {
        const auto battle = findBattleView(turn.screen);
        if (!battle || battle->pages.moving || turn.now < nextSwipeAt) return std::nullopt;
        const engine::Rect& view = battle->view->rect;
        const float y = std::fmin(std::fmax(band.rect.getMidY(), view.getMinY() + 1), view.getMaxY() - 1);
        const float from = view.getMidX() + 0.3f * view.size.width;
        const float to = view.getMidX() - 0.3f * view.size.width;
        nextSwipeAt = turn.now + kSwipeGap;
        return AutoplayAction::swipe({from, y}, {to, y}, kSwipeSeconds);
    }

    bool seen = false;
    engine::Rect lastRect;
    double stillSince = 0;
    double nextTapAt = 0;
    double nextSwipeAt = 0;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> makeTutorialPolicy() { return std::make_unique<TutorialPolicy>(); }

}  // namespace autoplay
