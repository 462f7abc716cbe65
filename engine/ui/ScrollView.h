// A scrolling list: a view of a fixed size over an inner container that may be larger. The
// finger drags the container within its range (a little beyond it when bouncing is on, then
// it springs back); a quick flick carries on for a moment. Children given to the view go into
// the container. Scroll views let touches through to what lies below them.
//
// Positions: the inner container's origin in the view's space. With the container taller than
// the view, y runs from (view height - inner height), which shows the top, to 0, which shows
// the bottom; with it wider, x runs from (view width - inner width), the right end, to 0.
//
// Sections: creation · geometry · behaviour · scrolling · events · children · touch.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        ScrollingBegan,   // a drag started moving the content
        Scrolling,        // the content moved under a drag or an automatic scroll
        ScrollingEnded,   // the finger that dragged the content was lifted
        AutoscrollEnded,  // an automatic scroll finished or was cut short; once per scroll
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // --- creation ----------------------------------------------------------------------------
    static ScrollView* create();
    ScrollView();
    bool init() override;

    // --- geometry ----------------------------------------------------------------------------
    // The view's own size is its content size. The inner container is never smaller than it.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return inner_; }
    // Moves the container, kept within its range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // The lowest and highest container positions (the highest is always (0, 0)).
    Vec2 getMinInnerContainerPosition() const;

    // --- behaviour ---------------------------------------------------------------------------
    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }
    // What the content draws is cut to the view's rectangle; on unless switched off.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // --- scrolling ---------------------------------------------------------------------------
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Scrolls the container to `position` (kept within range) so that it arrives exactly
    // `seconds` later; 0 arrives at once.
    void scrollInnerContainerTo(const Vec2& position, float seconds);
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    // Ends a running automatic scroll where it is.
    void stopAutoScroll();
    bool isAutoScrolling() const { return auto_.active; }
    bool isDragging() const { return dragTouchId_ >= 0; }

    // --- events ------------------------------------------------------------------------------
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // --- children ----------------------------------------------------------------------------
    // Children go into the inner container and scroll with it.
    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

    // --- touch -------------------------------------------------------------------------------
    bool isClippingTouches() const override { return true; }
    bool onTouchBegan(int touchId, const Vec2& worldPoint) override;
    void onTouchMoved(int touchId, const Vec2& worldPoint) override;
    void onTouchEnded(int touchId, const Vec2& worldPoint) override;
    void onTouchCancelled(int touchId, const Vec2& worldPoint) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, int touchId,
                             const Vec2& worldPoint) override;

    void onEnter() override;
    void onExit() override;
    void visit(RenderContext& context, const AffineTransform& parentTransform,
               bool parentDirty) override;

    // One frame of automatic scrolling; the view schedules it itself while it is on stage.
    void advance(float dt);

protected:
    ~ScrollView() override;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onContentSizeChanged() override;

    // Places the container without range checks (drags may pull it beyond the range).
    void placeInnerContainer(const Vec2& position);
    Vec2 clampToRange(const Vec2& position) const;
    // Starts an automatic scroll to `target`, which ends `seconds` later.
    void startAutoScroll(const Vec2& target, float seconds);
    void dispatchEvent(EventType type);

    // Called when the finger that dragged the container is lifted, with its speed in points
    // per second in the view's space. The list springs back or carries on; pages snap.
    virtual void onDragReleased(const Vec2& velocity);
    // Called when a finger starts following the view.
    virtual void onDragBegan() {}
    // Called whenever the container moves.
    virtual void onInnerContainerMoved() {}

    // The drag of one finger, whether it began on the view or on one of its child widgets.
    bool beginDrag(int touchId, const Vec2& worldPoint);
    void continueDrag(int touchId, const Vec2& worldPoint, Widget* sender);
    void endDrag(int touchId, const Vec2& worldPoint);

    Layout* inner_ = nullptr;

private:
    struct AutoScroll {
        bool active = false;
        Vec2 start, target;
        float duration = 0;
        double elapsed = 0;
        long startFrame = -1;  // started in this frame before the view's own step: skip it
    };
    struct Sample {
        double time;
        Vec2 point;
    };

    Vec2 velocityAtRelease() const;
    void updateScrollBar();

    Size viewSize_;  // the view's size as the container last saw it
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    uint8_t scrollBarOpacity_ = 100;
    Node* scrollBar_ = nullptr;
    bool clippingEnabled_ = true;
    DrawList clipList_;  // what the view and its content drew this frame, before the cut

    AutoScroll auto_;
    double clock_ = 0;  // frame time seen by this view, for the flick speed
    long steppedFrame_ = -1;  // the last frame whose time this view has taken

    int dragTouchId_ = -1;
    Vec2 dragStart_, dragLast_;  // in the view's space
    bool dragMoved_ = false;      // the container has moved under this drag
    bool dragTookOver_ = false;   // the finger moved far enough to take the touch from a child
    std::vector<Sample> samples_;

    EventCallback eventCallback_;
};

}  // namespace engine
