// Screen: looking · finding · reading.
#include "app/autoplay/Screen.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace autoplay {
namespace {

using engine::Node;
using engine::Rect;

bool hasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// Rectangles that merely touch give an empty result: 0..100 and 100..200 meet at 100, where x1 <=
// x0.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// One walk of the tree, carrying down what the parents decide: their world transform, the part
// of the screen their scroll views leave visible, and whether a widget above is disabled.
void walk(Node* node, const engine::AffineTransform& parentWorld, const Rect& clip, bool enabled,
          std::vector<Screen::Shown>& out) {
    // A hidden node takes its whole subtree with it.
    if (!node->isVisible()) return;
    const bool named = !node->getName().empty();
    if (!named && node->getChildrenCount() == 0) return;  // nothing to record or carry down
    const engine::AffineTransform world = parentWorld * node->getNodeToParentTransform();
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    // Carried down by value: a disabled widget disables everything below it but not its siblings,
    // and a plain node passes on what it was given.
    if (widget) enabled = enabled && widget->isEnabled();
    // A scroll or page view shows (and takes touches for) its content only inside itself.
    const bool clips = widget && dynamic_cast<const engine::ScrollView*>(widget);
    Rect childClip = clip;
    if (named || clips) {
        const engine::Size& size = node->getContentSize();
        const Rect rect = engine::applyToRect(world, Rect(0, 0, size.width, size.height));
        if (named && hasArea(rect)) {
            const Rect part = intersection(rect, clip);
            // The clipped part is kept, not the whole rectangle, so centre gives a point in view:
            // a button from x -40 to 60 on a screen starting at 0 is kept as 0..60 and tapped at
            // 30.
            if (hasArea(part)) out.push_back({node, part, enabled});
        }
        // Applies to an unnamed view too. When the view lies wholly out of sight the clip becomes
        // empty, and nothing below it is recorded.
        if (clips) childClip = intersection(clip, rect);
    }
    for (Node* child : node->getChildren()) walk(child, world, childClip, enabled, out);
}

// Hidden nodes are skipped with their children, but clipping is not considered: a label scrolled
// out of its list is still read. Empty labels add no extra space.
void collectTexts(const Node* node, std::string& out) {
    if (!node->isVisible()) return;
    const std::string* text = nullptr;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) text = &label->getString();
    else if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(node)) text = &atlas->getString();
    if (text && !text->empty()) {
        if (!out.empty()) out += ' ';
        out += *text;
    }
    for (const Node* child : node->getChildren()) collectTexts(child, out);
}

}  // namespace

// --- looking ---------------------------------------------------------------------------------

Screen Screen::look() { return lookAt(engine::Director::getInstance()->getRunningScene()); }

Screen Screen::lookAt(engine::Node* root) {
    Screen screen;
    auto* director = engine::Director::getInstance();
    // Set before the null test, so a look with no scene still knows the screen's bounds.
    screen.bounds_ = Rect(director->getVisibleOrigin(), director->getVisibleSize());
    if (!root) return screen;
    // The root's parent transform, if it has a parent, places it as the scene does.
    const engine::AffineTransform above =
        root->getParent() ? root->getParent()->getNodeToWorldTransform() : engine::AffineTransform::identity();
    bool visibleAbove = true;
    // The walk tests visibility from the root down, so the nodes above it are checked here; one
    // hidden ancestor leaves the look empty.
    for (const Node* p = root->getParent(); p; p = p->getParent()) visibleAbove = visibleAbove && p->isVisible();
    if (visibleAbove) walk(root, above, screen.bounds_, true, screen.shown_);
    return screen;
}

// --- finding ---------------------------------------------------------------------------------

const Screen::Shown* Screen::find(std::string_view name) const {
    // The pointer returned leads into this look's own list, so it must not be used once the Screen
    // is gone; the same holds for the other finders.
    for (const Shown& s : shown_)
        if (s.node->getName() == name) return &s;
    return nullptr;
}

const Screen::Shown* Screen::findTappable(std::string_view name) const {
    // Passes over a disabled node and goes on, so it can return a later node than find does when
    // several share the name.
    for (const Shown& s : shown_)
        if (s.enabled && s.node->getName() == name) return &s;
    return nullptr;
}

std::vector<const Screen::Shown*> Screen::findAll(std::string_view name) const {
    std::vector<const Shown*> all;
    for (const Shown& s : shown_)
        if (s.node->getName() == name) all.push_back(&s);
    return all;
}

const Screen::Shown* Screen::recordOf(const engine::Node* node) const {
    for (const Shown& s : shown_)
        if (s.node == node) return &s;
    return nullptr;
}

// --- reading ---------------------------------------------------------------------------------

engine::Vec2 Screen::centre(const Shown& shown) { return {shown.rect.getMidX(), shown.rect.getMidY()}; }

std::string Screen::textOf(const engine::Node* node) {
    std::string text;
    if (node) collectTexts(node, text);
    return text;
}

// Uses find, so a disabled node's number is read as well.
std::optional<long long> Screen::numberOf(std::string_view name) const {
    const Shown* s = find(name);
    if (!s) return std::nullopt;
    return firstNumberIn(textOf(s->node));
}

std::optional<Screen::Pages> Screen::pagesOf(const engine::Node* node) {
    const auto* view = dynamic_cast<const engine::PageView*>(node);
    if (!view) return std::nullopt;
    Pages pages;
    // A negative index, as when there are no pages, is reported as 0.
    pages.current = std::max(0, view->getCurrentPageIndex());
    pages.width = view->getContentSize().width;
    pages.moving = view->isAutoScrolling() || view->isDragging();
    return pages;
}

// Takes the first run of digits and stops at whatever follows: "12/20" goes 1, 12 and ends at the
// slash. Signs and separators are not understood, so "-5" reads 5 and "1,234" reads 1.
std::optional<long long> firstNumberIn(std::string_view text) {
    const size_t start = text.find_first_of("0123456789");
    if (start == std::string_view::npos) return std::nullopt;
    long long value = 0;
    for (size_t i = start; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Counts and floors are small; a longer run is no count (big numbers are read as facts).
        if (i - start >= 18) return std::nullopt;
        // Cannot overflow: at most 18 digits get here, and the largest such number is below the
        // limit of a 64-bit long long.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace autoplay
