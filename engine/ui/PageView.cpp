/*
 * Shows a row of pages, each the size of the view, and comes to rest on one of them. Page i sits
 * at i times the view width, so showing it means moving the inner container left by that much.
 * `pages_` holds the order and `current_` the index, -1 without pages; adding, removing and
 * resizing end in layoutPages, which brings both back in step. A drag records its starting page,
 * follows the nearest page as it moves, and on release picks a target to scroll to. The dots are
 * refreshed along with the current page.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A flick faster than this turns the page even when it travelled less than the threshold.
constexpr float kFlickSpeed = 600;  // points per second

constexpr float kDotSize = 10;
// Measured from the start of one dot to the start of the next, so dots of 10 have gaps of 10.
constexpr float kDotSpacing = 20;
constexpr float kDotBottom = 10;
constexpr Color3B kDotLit{255, 255, 255};
constexpr Color3B kDotDim{150, 150, 150};

}  // namespace

PageView* PageView::create() { return createAutoreleased<PageView>(); }

PageView::PageView() = default;

PageView::~PageView() = default;

bool PageView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::Horizontal);
    // Without bounce and inertia, the resting place after a drag is left to onDragReleased.
    setBounceEnabled(false);
    setInertiaScrollEnabled(false);
    setScrollBarEnabled(false);
    indicator_ = Node::create();
    // Goes to the view itself and not to the inner container, so the dots stay still while the
    // pages move.
    Node::addChild(indicator_, 3);
    updateIndicator();
    return true;
}

// --- pages -----------------------------------------------------------------------------------

void PageView::addPage(Layout* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Layout* page, int index) {
    assert(page && "inserting a null page");
    if (!page) return;
    // A page that is already here keeps its place; inserting it again does not move it.
    for (const auto& p : pages_)
        if (p.get() == page) return;
    // An index past either end is pulled in: -3 inserts at the front, and the page count appends.
    index = std::clamp(index, 0, getPageCount());
    pages_.insert(pages_.begin() + index, RefPtr<Layout>(page));
    // The page on show stays on show when a page goes in before it.
    if (current_ >= 0 && index <= current_) ++current_;
    if (page->getParent() != inner_) addChild(page, 0);
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [page](const RefPtr<Layout>& p) { return p.get() == page; });
    if (it == pages_.end()) return;
    // Holds the page alive until the end, as `page` is still used after its entry in `pages_` is
    // gone.
    RefPtr<Layout> keep = *it;
    int index = static_cast<int>(it - pages_.begin());
    // Must come before removeChild below: that override looks in `pages_` and would call back here
    // if the page were still listed.
    pages_.erase(it);
    // Likewise when a page before it goes.
    if (index < current_) --current_;
    if (page->getParent() == inner_) removeChild(page, true);
    // If the current page itself went, its index now belongs to the next page. If it was the last
    // of three, layoutPages pulls index 2 back to 1.
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Layout* page = getItem(index)) removePage(page);
}

void PageView::removeAllPages() {
    while (!pages_.empty()) removePage(pages_.back().get());
}

void PageView::removeChild(Node* child, bool cleanup) {
    // A page removed as an ordinary child takes the removePage route too, so `pages_` keeps no
    // entry for it.
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [child](const RefPtr<Layout>& p) { return p.get() == child; });
    if (it != pages_.end()) {
        removePage(it->get());
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void PageView::removeAllChildren() {
    pages_.clear();
    ScrollView::removeAllChildren();
    layoutPages();
}

Layout* PageView::getItem(int index) const {
    if (index < 0 || index >= getPageCount()) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

int PageView::clampIndex(int index) const {
    if (pages_.empty()) return -1;
    return std::clamp(index, 0, getPageCount() - 1);
}

// The container moves against the page order: at width 300, page 2 is shown with the container at
// -600.
float PageView::pageX(int index) const { return -static_cast<float>(index) * getContentSize().width; }

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Layout* page = pages_[i].get();
        page->setContentSize(view);
        // Adding the anchor offset puts the page's lower left corner at i times the width. At
        // width 300, page 2 with a centred anchor goes to 600 + 150 = 750. The size is set first
        // because this offset depends on it.
        page->setPosition(Vec2(static_cast<float>(i) * view.width, 0) + page->getAnchorPointInPoints());
    }
    // Without pages the container still gets the width of one view.
    float count = static_cast<float>(std::max<size_t>(1, pages_.size()));
    setInnerContainerSize({count * view.width, view.height});
    // The first page added turns -1 into 0 and so becomes the current page.
    current_ = pages_.empty() ? -1 : clampIndex(std::max(0, current_));
    // A running scroll or a dragging finger keeps control of the container; placing it here would
    // make it jump.
    if (current_ >= 0 && !isAutoScrolling() && !isDragging())
        placeInnerContainer({pageX(current_), 0});
    updateIndicator();
}

void PageView::onContentSizeChanged() {
    ScrollView::onContentSizeChanged();
    layoutPages();
}

// --- turning ---------------------------------------------------------------------------------

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    // A scroll still running would carry the container away from the page set here.
    stopAutoScroll();
    current_ = clampIndex(index);
    placeInnerContainer({pageX(current_), getInnerContainerPosition().y});
    updateIndicator();
}

void PageView::scrollToPage(int index) { scrollToPage(index, getDefaultScrollSeconds(index)); }

void PageView::scrollToPage(int index, float seconds) {
    if (pages_.empty()) return;
    // The target becomes current as the scroll starts, so the index and the dots do not wait for
    // it to arrive.
    current_ = clampIndex(index);
    updateIndicator();
    startAutoScroll({pageX(current_), getInnerContainerPosition().y}, seconds);
}

float PageView::getDefaultScrollSeconds(int index) const {
    if (pages_.empty()) return 0;
    // Measured from where the container is now, not from the current page, so a turn begun halfway
    // takes less time, within the limits below.
    float distance = std::fabs(pageX(clampIndex(index)) - getInnerContainerPosition().x);
    return std::clamp(distance / kDefaultScrollSpeed, kMinScrollSeconds, kMaxScrollSeconds);
}

// Without pages `current_` is -1; the start page is then taken as 0.
void PageView::onDragBegan() { dragStartPage_ = std::max(0, current_); }

// Jumps and automatic scrolls are ignored here: they have already set `current_` to their target,
// and pages passed on the way would overwrite it.
void PageView::onInnerContainerMoved() {
    // While the finger drags, the page mostly in view is the current one.
    if (!isDragging() || pages_.empty()) return;
    float width = getContentSize().width;
    if (width <= 0) return;
    // Rounding changes page at the halfway point: at width 300, a container at -460 gives 1.53, so
    // page 2.
    int nearest = clampIndex(static_cast<int>(std::lround(-getInnerContainerPosition().x / width)));
    if (nearest != current_) {
        current_ = nearest;
        updateIndicator();
    }
}

void PageView::onDragReleased(const Vec2& velocity) {
    if (pages_.empty()) return;
    float width = getContentSize().width;
    if (width <= 0) return;
    float offset = -getInnerContainerPosition().x;
    int target = clampIndex(static_cast<int>(std::lround(offset / width)));
    // The threshold and the flick count only while the start page is still the nearest. A drag
    // past halfway has already turned the page and must not turn another.
    if (target == dragStartPage_) {
        // Positive towards later pages. At width 300 with a threshold of 0.25, a drag from page 1
        // released at offset 400 moved 100, more than 75, so page 2 is the target. Velocity has
        // the opposite sign, as the finger moves left to go forward.
        float moved = offset - static_cast<float>(dragStartPage_) * width;
        if (moved > swipeThreshold_ * width || velocity.x < -kFlickSpeed) target += 1;
        else if (moved < -swipeThreshold_ * width || velocity.x > kFlickSpeed) target -= 1;
        // The first and last pages have no neighbour on one side, so the view settles back on
        // them.
        target = clampIndex(target);
    }
    current_ = target;
    updateIndicator();
    if (pageX(target) != getInnerContainerPosition().x) scrollToPage(target);
}

// --- page indicator --------------------------------------------------------------------------

void PageView::setIndicatorEnabled(bool enabled) {
    indicatorEnabled_ = enabled;
    updateIndicator();
}

void PageView::updateIndicator() {
    // Null until init has created it; a layout pass before then has no dots to update.
    if (!indicator_) return;
    indicator_->setVisible(indicatorEnabled_);
    if (!indicatorEnabled_) return;
    size_t count = pages_.size();
    // Dots are rebuilt only when their number is wrong; otherwise they are just moved and
    // recoloured.
    if (indicator_->getChildrenCount() != count) {
        indicator_->removeAllChildren();
        for (size_t i = 0; i < count; ++i) {
            LayerColor* dot = LayerColor::create({255, 255, 255, 255}, kDotSize, kDotSize);
            indicator_->addChild(dot);
        }
    }
    const Size& view = getContentSize();
    float rowWidth = static_cast<float>(count) * kDotSpacing;
    // Centres the row, with half a gap before the first dot. For width 300 and three pages x is
    // 150 - 30 + 5 = 125, so the dots span 125 to 175.
    float x = view.width / 2 - rowWidth / 2 + (kDotSpacing - kDotSize) / 2;
    const auto& dots = indicator_->getChildren();
    for (size_t i = 0; i < dots.size(); ++i) {
        dots[i]->setPosition(x + static_cast<float>(i) * kDotSpacing, kDotBottom);
        dots[i]->setColor(static_cast<int>(i) == current_ ? kDotLit : kDotDim);
    }
}

// --- cloning ---------------------------------------------------------------------------------

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (auto* view = dynamic_cast<const PageView*>(model)) {
        swipeThreshold_ = view->swipeThreshold_;
        setIndicatorEnabled(view->indicatorEnabled_);
    }
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
    auto* view = dynamic_cast<const PageView*>(model);
    if (!view) return;
    for (const auto& page : view->pages_)
        if (auto* copy = dynamic_cast<Layout*>(page->clone())) addPage(copy);
    for (Node* child : view->getInnerContainer()->getChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        // Pages are children of the inner container too and were cloned above; without this test
        // they would be copied twice.
        bool isPage = std::any_of(view->pages_.begin(), view->pages_.end(),
                                  [child](const RefPtr<Layout>& p) { return p.get() == child; });
        if (w && !isPage)
            if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder());
    }
    // Comes last, since the index is clamped to the pages copied so far.
    setCurrentPageIndex(view->current_);
}

}  // namespace engine
