// A horizontal row of pages the size of the view, one shown at a time. A swipe turns to the
// next or previous page when the finger is lifted; the pages can also be jumped to, or
// scrolled to at the default speed or in a given time. Nodes other than pages can be added to
// the content at any z-order; they scroll with the pages.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class PageView : public ScrollView {
public:
    // A release that has dragged the content further than this fraction of a page turns it.
    static constexpr float kDefaultSwipeThreshold = 0.15f;
    // The default speed in points per second, bounded so that near pages are not turned in an
    // instant and far ones not crawled to.
    static constexpr float kDefaultScrollSpeed = 2400;
    static constexpr float kMinScrollSeconds = 0.15f;
    static constexpr float kMaxScrollSeconds = 0.6f;

    static PageView* create();
    PageView();
    bool init() override;

    // --- pages -------------------------------------------------------------------------------
    // Pages take the view's size and are placed side by side, page 0 on the left.
    void addPage(Layout* page);
    // An index beyond the end appends; a negative one puts the page first.
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<RefPtr<Layout>>& getItems() const { return pages_; }
    Layout* getItem(int index) const;
    int getPageCount() const { return static_cast<int>(pages_.size()); }

    // --- turning -----------------------------------------------------------------------------
    // The page shown or being turned to; -1 while there are no pages.
    int getCurrentPageIndex() const { return current_; }
    // Shows the page at once (an index out of range is brought to the nearest page).
    void setCurrentPageIndex(int index);
    // Scrolls to the page at the default speed.
    void scrollToPage(int index);
    // Scrolls to the page so that it is reached exactly `seconds` later.
    void scrollToPage(int index, float seconds);
    // How long a default-speed scroll from the current position to the page takes.
    float getDefaultScrollSeconds(int index) const;

    void setSwipeThreshold(float fractionOfPage) { swipeThreshold_ = fractionOfPage; }
    float getSwipeThreshold() const { return swipeThreshold_; }

    // --- page indicator ----------------------------------------------------------------------
    // A row of dots under the pages, the current one lit. Off unless switched on.
    void setIndicatorEnabled(bool enabled);
    bool isIndicatorEnabled() const { return indicatorEnabled_; }

    void setDirection(Direction) override {}  // pages always run horizontally

    // Removing a page as a child removes it as a page too.
    using ScrollView::removeChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

protected:
    ~PageView() override;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onContentSizeChanged() override;
    void onDragBegan() override;
    void onDragReleased(const Vec2& velocity) override;
    void onInnerContainerMoved() override;

private:
    int clampIndex(int index) const;
    float pageX(int index) const;
    // Sizes and places every page and the container after a change of pages or size.
    void layoutPages();
    void updateIndicator();

    std::vector<RefPtr<Layout>> pages_;
    int current_ = -1;
    int dragStartPage_ = 0;
    float swipeThreshold_ = kDefaultSwipeThreshold;
    bool indicatorEnabled_ = false;
    Node* indicator_ = nullptr;
};

}  // namespace engine
