/*
 * Moves an inner container behind a fixed view, either under a finger or by a timed automatic
 * scroll. Touches on the view itself and touches intercepted from child widgets feed the same
 * beginDrag, continueDrag and endDrag, and dragTouchId_ names the one finger followed. Lifting it
 * calls onDragReleased, which may start an automatic scroll that advance carries on frame by
 * frame. Both kinds of movement go through placeInnerContainer, which refreshes the scroll bar and
 * tells subclasses. The clock that advance keeps also times the finger samples behind the flick
 * speed, so the scheduled step matters even when nothing scrolls.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippedShape.h"

namespace engine {
namespace {

const char* const kScrollScheduleKey = "engine.ui.scroll";

// A finger that travels this far (in the view's space, along the scrolling axes) has started
// a drag: a button it began on gives up its press.
constexpr float kTakeOverDistance = 10;
// Beyond its range a dragged container follows the finger at this fraction of its movement.
constexpr float kBounceResistance = 0.5f;
constexpr float kBounceBackSeconds = 0.25f;
// A flick carries the content on for this long, decelerating to rest.
constexpr float kInertiaSeconds = 0.8f;
constexpr float kInertiaMinSpeed = 100;  // points per second
// The finger's speed at release is measured over this much of the latest movement.
constexpr double kVelocityWindow = 0.1;

constexpr float kScrollBarWidth = 4;
constexpr float kScrollBarMargin = 2;
constexpr float kScrollBarMinLength = 20;

// Eases out: fast at first, coming to rest exactly at 1.
float easeOutCubic(float t) {
    // At half the time, 1 - 0.5 × 0.5 × 0.5 = 0.875 of the way is already covered.
    float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
    setSwallowTouches(false);
    inner_ = Layout::create();
    inner_->setAnchorPoint({0, 0});
    inner_->setPosition(0, 0);
    // Node::addChild is named outright because the view's own addChild would put the node into
    // inner_. The bar is added the same way, at a higher z-order, so it stays put and draws over
    // the content.
    Node::addChild(inner_, 1);
    scrollBar_ = LayerColor::create({52, 65, 85, 255}, 0, 0);
    scrollBar_->setIgnoreAnchorPointForPosition(false);
    scrollBar_->setAnchorPoint({0, 0});
    scrollBar_->setOpacity(scrollBarOpacity_);
    Node::addChild(scrollBar_, 2);
    updateScrollBar();
    return true;
}

// --- geometry --------------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size next(std::max(size.width, view.width), std::max(size.height, view.height));
    // Copied before the resize, because the shift below needs the old height.
    Size old = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    inner_->setContentSize(next);
    // The top edge stays where it was, so a list made taller still shows its first rows.
    pos.y += old.height - next.height;
    // With a view 100 high showing the top of a container 200 high, y is -100; growing the
    // container to 300 gives -200, the top again. Shrinking can push the position out of range,
    // hence the clamp.
    placeInnerContainer(clampToRange(pos));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    placeInnerContainer(clampToRange(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::getMinInnerContainerPosition() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    // Capped at 0 so that clampToRange hands std::clamp a low bound that is never above the high
    // one. A view 100 high over a container 300 high gives -200.
    return {std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height)};
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    Vec2 lo = getMinInnerContainerPosition();
    return {std::clamp(position.x, lo.x, 0.0f), std::clamp(position.y, lo.y, 0.0f)};
}

void ScrollView::placeInnerContainer(const Vec2& position) {
    // An unchanged position neither refreshes the bar nor calls onInnerContainerMoved.
    if (inner_->getPosition() == position) return;
    inner_->setPosition(position);
    updateScrollBar();
    onInnerContainerMoved();
}

void ScrollView::onContentSizeChanged() {
    // inner_ is null until init creates it, which happens after Widget::init has run.
    if (!inner_) return;
    const Size& view = getContentSize();
    const Size in = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    // How far the container's top stands above the view's top; it stays the same.
    float topGap = pos.y + in.height - viewSize_.height;
    // Until this line viewSize_ is the old size, while getContentSize already gives the new one. A
    // view growing from 100 to 150 over a container 200 high at y -100 has a top gap of 0 and ends
    // at y -50, still showing the top.
    viewSize_ = view;
    Size next(std::max(in.width, view.width), std::max(in.height, view.height));
    inner_->setContentSize(next);
    pos.y = view.height + topGap - next.height;
    placeInnerContainer(clampToRange(pos));
    // Needed even when the container did not move, since the bar's length and place depend on the
    // view's size.
    updateScrollBar();
}

// --- behaviour -------------------------------------------------------------------------------

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBarEnabled_ = enabled;
    updateScrollBar();
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    scrollBarOpacity_ = opacity;
    scrollBar_->setOpacity(opacity);
}

void ScrollView::updateScrollBar() {
    // The bar is created after the container, so it may still be null here.
    if (!scrollBar_) return;
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    // A view that scrolls both ways has a single bar, for the vertical axis.
    bool vertical = direction_ != Direction::Horizontal;
    float viewLen = vertical ? view.height : view.width;
    float innerLen = vertical ? in.height : in.width;
    bool show = scrollBarEnabled_ && direction_ != Direction::None && innerLen > viewLen;
    scrollBar_->setVisible(show);
    if (!show) return;
    // The bar takes the same share of the view as the view takes of the content: 200 over 800
    // gives a bar of 50. Over 4000 it would be 10, so the minimum of 20 applies.
    float length = std::max(kScrollBarMinLength, viewLen * viewLen / innerLen);
    // 0 with the start (top or left) in view, 1 with the end in view.
    float travel = innerLen - viewLen;
    float progress = vertical ? 1 - (pos.y + travel) / travel : -pos.x / travel;
    // A bouncing drag can take the container beyond its range; the bar stays within the view.
    progress = std::clamp(progress, 0.0f, 1.0f);
    float room = viewLen - length;
    if (vertical) {
        scrollBar_->setContentSize({kScrollBarWidth, length});
        scrollBar_->setPosition(view.width - kScrollBarWidth - kScrollBarMargin,
                                room * (1 - progress));
    } else {
        scrollBar_->setContentSize({length, kScrollBarWidth});
        scrollBar_->setPosition(room * progress, kScrollBarMargin);
    }
}

// --- scrolling -------------------------------------------------------------------------------

void ScrollView::jumpToTop() {
    // A scroll left running would move the container away again at its next step.
    stopAutoScroll();
    setInnerContainerPosition({inner_->getPositionX(), getMinInnerContainerPosition().y});
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setInnerContainerPosition({inner_->getPositionX(), 0});
}

void ScrollView::jumpToLeft() {
    stopAutoScroll();
    setInnerContainerPosition({0, inner_->getPositionY()});
}

void ScrollView::jumpToRight() {
    stopAutoScroll();
    setInnerContainerPosition({getMinInnerContainerPosition().x, inner_->getPositionY()});
}

void ScrollView::scrollInnerContainerTo(const Vec2& position, float seconds) {
    startAutoScroll(clampToRange(position), seconds);
}

void ScrollView::scrollToTop(float seconds) {
    scrollInnerContainerTo({inner_->getPositionX(), getMinInnerContainerPosition().y}, seconds);
}

void ScrollView::scrollToBottom(float seconds) {
    scrollInnerContainerTo({inner_->getPositionX(), 0}, seconds);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds) {
    // A scroll already running is ended first, so its listener hears AutoscrollEnded before the
    // new one begins.
    stopAutoScroll();
    RefPtr<ScrollView> keep(this);
    auto_.active = true;
    auto_.start = inner_->getPosition();
    auto_.target = target;
    auto_.duration = std::max(0.0f, seconds);
    auto_.elapsed = 0;
    // A scroll started by a node's update or an action runs from the end of this frame, the
    // same whether the view's own step comes before or after that code in the frame.
    Director* director = Director::getInstance();
    long frame = director->getTotalFrames();
    // If the view's step for this frame is still to come, it must not count the frame's time, or
    // the scroll would arrive a frame early. Once steppedFrame_ equals the current frame, or
    // outside a frame, there is no step to skip.
    auto_.startFrame = director->isInFrame() && steppedFrame_ != frame ? frame : -1;
    if (auto_.duration <= 0) {
        // Cleared so that the advance below is not skipped; with no duration it lands on the
        // target at once.
        auto_.startFrame = -1;
        advance(0);
    }
}

void ScrollView::stopAutoScroll() {
    if (!auto_.active) return;
    // Cleared before the event, so a listener that calls stopAutoScroll again does not set off a
    // second one.
    auto_.active = false;
    dispatchEvent(EventType::AutoscrollEnded);
}

void ScrollView::advance(float dt) {
    // Runs without an automatic scroll too, because drag samples are stamped with this clock.
    clock_ += dt;
    if (!auto_.active) return;
    if (auto_.startFrame >= 0 && auto_.startFrame == Director::getInstance()->getTotalFrames())
        return;
    RefPtr<ScrollView> keep(this);  // a listener may remove the view
    auto_.elapsed += dt;
    // Summed frame times can fall a hair short of the duration; the tolerance finishes the scroll
    // now instead of a frame later. The last position is the target itself, not an eased value.
    bool done = auto_.elapsed + kActionTimeEpsilon >= auto_.duration;
    Vec2 pos = auto_.target;
    if (!done) {
        float t = easeOutCubic(static_cast<float>(auto_.elapsed / auto_.duration));
        pos = auto_.start + (auto_.target - auto_.start) * t;
    }
    placeInnerContainer(pos);
    // Cleared before the events, so a listener may start the next scroll from either of them
    // without this one being reported as ended twice.
    if (done) auto_.active = false;
    dispatchEvent(EventType::Scrolling);
    if (done) dispatchEvent(EventType::AutoscrollEnded);
}

// --- events ----------------------------------------------------------------------------------

void ScrollView::dispatchEvent(EventType type) {
    if (!eventCallback_) return;
    // The listener may replace itself or release the view while it runs; the copy keeps the
    // function alive until it returns.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

// --- children --------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content lives in the container; any other node, such as the scroll bar, is left to Widget.
    if (child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }

// --- lifecycle -------------------------------------------------------------------------------

void ScrollView::onEnter() {
    Widget::onEnter();
    schedule([this](float dt) {
        // Noted before advancing, so that a scroll started by a listener during this step knows
        // the frame's time is already taken.
        steppedFrame_ = Director::getInstance()->getTotalFrames();
        advance(dt);
    }, kScrollScheduleKey);
}

// The drag is dropped without endDrag: no ScrollingEnded is sent and onDragReleased is not called.
void ScrollView::onExit() {
    // A finger on a view that leaves the stage will not be heard again.
    dragTouchId_ = -1;
    samples_.clear();
    Widget::onExit();
}

// --- drawing ---------------------------------------------------------------------------------

void ScrollView::visit(RenderContext& context, const AffineTransform& parentTransform,
                       bool parentDirty) {
    if (!isVisible()) return;
    if (!clippingEnabled_ || !context.list) {
        Widget::visit(context, parentTransform, parentDirty);
        return;
    }
    // Rows beyond the view would otherwise draw over whatever surrounds the list.
    DrawList* outer = context.list;
    clipList_.clear();
    // Everything below this view draws into its own list, which is then cut and appended to the
    // outer one. For a scroll view inside another, the outer list is the other's clipList_, so the
    // cuts add up. The outer list must be put back before returning, or later nodes would draw
    // into this one.
    context.list = &clipList_;
    Widget::visit(context, parentTransform, parentDirty);
    context.list = outer;
    const Size& s = getContentSize();
    appendClippedDrawList(*outer, clipList_, Rect(0, 0, s.width, s.height),
                          getLastWorldTransform().inverse());
}

// --- touch -----------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(int touchId, const Vec2& worldPoint) {
    // A touch that began on a child widget is already followed through interception.
    if (dragTouchId_ == touchId) return false;
    if (!Widget::onTouchBegan(touchId, worldPoint)) return false;
    // While another finger is dragging, this does nothing; the touch is still accepted but does
    // not move the container.
    beginDrag(touchId, worldPoint);
    return true;
}

void ScrollView::onTouchMoved(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    Widget::onTouchMoved(touchId, worldPoint);
    continueDrag(touchId, worldPoint, this);
}

void ScrollView::onTouchEnded(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<ScrollView> keep(this);
    // The last movement is applied before Widget sees the end, so a drag that only now passes
    // kTakeOverDistance still cancels the press first.
    continueDrag(touchId, worldPoint, this);
    Widget::onTouchEnded(touchId, worldPoint);
    endDrag(touchId, worldPoint);
}

void ScrollView::onTouchCancelled(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<ScrollView> keep(this);
    Widget::onTouchCancelled(touchId, worldPoint);
    endDrag(touchId, worldPoint);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, int touchId,
                                     const Vec2& worldPoint) {
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::Began:
            // The touch went to a child, so the view checks here whether it may scroll at all.
            if (isTouchEnabled() && isVisibleInTree() && isAncestorsEnabled())
                beginDrag(touchId, worldPoint);
            break;
        case TouchEventType::Moved: continueDrag(touchId, worldPoint, sender); break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            continueDrag(touchId, worldPoint, sender);
            endDrag(touchId, worldPoint);
            break;
    }
    Widget::interceptTouchEvent(type, sender, touchId, worldPoint);
}

bool ScrollView::beginDrag(int touchId, const Vec2& worldPoint) {
    // One finger at a time: a second one is ignored until the first is lifted or cancelled.
    if (dragTouchId_ >= 0) return false;
    // Touching moving content halts it where it is, even out of range; onDragReleased puts that
    // right later.
    stopAutoScroll();
    dragTouchId_ = touchId;
    dragStart_ = dragLast_ = convertToNodeSpace(worldPoint);
    dragMoved_ = false;
    dragTookOver_ = false;
    samples_.clear();
    samples_.push_back({clock_, dragLast_});
    onDragBegan();
    return true;
}

void ScrollView::continueDrag(int touchId, const Vec2& worldPoint, Widget* sender) {
    if (touchId != dragTouchId_) return;
    Vec2 point = convertToNodeSpace(worldPoint);
    Vec2 delta = point - dragLast_;
    dragLast_ = point;
    if (direction_ == Direction::Vertical || direction_ == Direction::None) delta.x = 0;
    if (direction_ == Direction::Horizontal || direction_ == Direction::None) delta.y = 0;

    Vec2 travelled = point - dragStart_;
    if (direction_ == Direction::Vertical) travelled.x = 0;
    if (direction_ == Direction::Horizontal) travelled.y = 0;
    // The container follows from the first movement; this distance only decides when the sender
    // loses its press, which happens once per drag.
    if (!dragTookOver_ && direction_ != Direction::None &&
        travelled.length() > kTakeOverDistance) {
        dragTookOver_ = true;
        if (sender) sender->cancelTouchPress();
    }

    // Recorded before the early returns, so a finger resting or pushing against the end still
    // counts towards the speed. One sample older than the window may stay in front: at 1.00 with
    // samples at 0.80, 0.85, 0.95 and 1.00, only 0.80 is dropped.
    samples_.push_back({clock_, point});
    while (samples_.size() > 2 && clock_ - samples_[1].time > kVelocityWindow)
        samples_.erase(samples_.begin());

    if (delta.x == 0 && delta.y == 0) return;
    Vec2 pos = inner_->getPosition();
    Vec2 lo = getMinInnerContainerPosition();
    Vec2 next = pos + delta;
    if (bounceEnabled_) {
        // Beyond the range the container lags behind the finger, and never strays more than
        // half the view away.
        const Size& view = getContentSize();
        // Only the part of the movement beyond the range is slowed. From -5, a movement of 15 with
        // a maximum of 0 aims at 10 and ends at 5.
        auto resist = [](float from, float to, float min, float max, float limit) {
            if (to > max) to = std::max(from, max) + (to - std::max(from, max)) * kBounceResistance;
            if (to < min) to = std::min(from, min) + (to - std::min(from, min)) * kBounceResistance;
            return std::clamp(to, min - limit, max + limit);
        };
        next.x = resist(pos.x, next.x, lo.x, 0, view.width / 2);
        next.y = resist(pos.y, next.y, lo.y, 0, view.height / 2);
    } else {
        next = clampToRange(next);
    }
    // Pushing against the end without bounce moves nothing and sends no events.
    if (next == pos) return;
    // Marks the drag as a real one; endDrag sends ScrollingEnded only if this was set.
    if (!dragMoved_) {
        dragMoved_ = true;
        dispatchEvent(EventType::ScrollingBegan);
    }
    placeInnerContainer(next);
    dispatchEvent(EventType::Scrolling);
}

void ScrollView::endDrag(int touchId, const Vec2&) {
    if (touchId != dragTouchId_) return;
    // Cleared before the events, so isDragging is already false for listeners. The speed must be
    // taken before the samples are cleared.
    dragTouchId_ = -1;
    Vec2 velocity = velocityAtRelease();
    samples_.clear();
    if (dragMoved_) dispatchEvent(EventType::ScrollingEnded);
    // Called even if the container never moved, because beginDrag may have stopped a scroll that
    // still has to be brought back into range or onto a page.
    onDragReleased(velocity);
}

Vec2 ScrollView::velocityAtRelease() const {
    if (samples_.size() < 2) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    double span = last.time - first.time;
    // Events within one frame share a clock value, so the span can be 0 and must not divide. A
    // last sample older than the window means the finger had stopped.
    if (span <= 0 || clock_ - last.time > kVelocityWindow) return {};
    Vec2 v = (last.point - first.point) / static_cast<float>(span);
    if (direction_ == Direction::Vertical) v.x = 0;
    if (direction_ == Direction::Horizontal) v.y = 0;
    return v;
}

void ScrollView::onDragReleased(const Vec2& velocity) {
    Vec2 pos = inner_->getPosition();
    Vec2 inRange = clampToRange(pos);
    // Coming back into range goes before inertia, whatever the speed.
    if (!(inRange == pos)) {
        startAutoScroll(inRange, kBounceBackSeconds);
        return;
    }
    if (!inertiaEnabled_ || velocity.length() < kInertiaMinSpeed) return;
    // An ease-out starts at three times its average speed: travel a third of what the flick
    // would cover in the carry-on time at full speed.
    Vec2 target = clampToRange(pos + velocity * (kInertiaSeconds / 3));
    // A flick at 300 points per second aims 300 × 0.8 / 3 = 80 points further. At the end of the
    // range the target equals the position, and no scroll starts.
    if (!(target == pos)) startAutoScroll(target, kInertiaSeconds);
}

// --- cloning ---------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    // Set directly, because setDirection is virtual and PageView's override ignores the call.
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    clippingEnabled_ = view->clippingEnabled_;
    inertiaEnabled_ = view->inertiaEnabled_;
    scrollBarEnabled_ = view->scrollBarEnabled_;
    setScrollBarOpacity(view->scrollBarOpacity_);
    // The size goes before the position, which is clamped against it.
    setInnerContainerSize(view->getInnerContainerSize());
    setInnerContainerPosition(view->getInnerContainerPosition());
    // The clone reports to the same listener, with itself as the sender.
    eventCallback_ = view->eventCallback_;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    // Only widgets can be cloned; other nodes in the container are not carried over.
    for (Node* child : view->inner_->getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder());
}

}  // namespace engine
