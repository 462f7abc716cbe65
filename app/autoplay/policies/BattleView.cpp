#include "app/autoplay/policies/BattleView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace autoplay {
namespace {

// The middle of the band: well clear of its edges at 20 and 125.
constexpr float kHeroBandY = 70;
// Points on the very edge of the view may fall either side of a hit test.
constexpr float kInset = 1;

}  // namespace

std::optional<BattleView> findBattleView(const Screen& screen) {
    const Screen::Shown* view = screen.find("battleView");
    if (!view) return std::nullopt;
    const auto pages = Screen::pagesOf(view->node);
    if (!pages || pages->width <= 0) return std::nullopt;
    engine::Node* field = view->node->findDescendantByName("battlefield");
    if (!field || !field->isVisibleInTree()) return std::nullopt;
    return BattleView{view, field, *pages};
}

std::optional<engine::Vec2> heroBandPoint(const BattleView& battle) {
    const float x = battle.pages.width * (static_cast<float>(battle.pages.current) + 0.5f);
    engine::Vec2 p = battle.field->convertToWorldSpace({x, kHeroBandY});
    const engine::Rect& r = battle.view->rect;
    if (r.size.width <= 2 * kInset || r.size.height <= 2 * kInset) return std::nullopt;
    if (p.y < r.getMinY() + kInset || p.y > r.getMaxY() - kInset) return std::nullopt;
    // Sideways the page may sit a little off while it settles; any point of the band in view
    // summons on the page in view.
    p.x = std::clamp(p.x, r.getMinX() + kInset, r.getMaxX() - kInset);
    return p;
}

}  // namespace autoplay
