/*
 * Turns raw touches into press looks, touch events and clicks for a scene node, and copies
 * widgets. The listener made by setTouchListenerInstalled forwards to the virtual onTouch
 * handlers, which follow one finger at a time. They share touchId_ (the held finger, -1 for none),
 * pressTaken_ (a container took the press) and highlighted_ (the pressed look). For an accepted
 * touch, the widget ancestors are offered the event before the widget's own callback runs, and a
 * click comes last.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() = default;

// The listener's lambdas hold a bare pointer to this widget, so the listener must be unregistered
// before the widget goes.
Widget::~Widget() { setTouchListenerInstalled(false); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// --- state -----------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Cleared directly rather than through setHighlighted, so just one press-state handler runs,
    // the one for the new state. A finger already down stays tracked, but without the highlight
    // its end is reported as Canceled, not as a click.
    highlighted_ = false;
    if (enabled) onPressStateChangedToNormal();
    else onPressStateChangedToDisabled();
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    // onTouchBegan reads this flag and refuses new touches when it is off; the move and end
    // handlers do not look at it.
    touchEnabled_ = enabled;
    // The listener stays once made: a touch that another listener enables during the same
    // dispatch must still reach this widget.
    if (enabled) setTouchListenerInstalled(true);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    applySwallowToListener();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    // The disabled look wins over both the pressed and the normal one.
    if (!enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

bool Widget::isAncestorsEnabled() const {
    for (const Widget* w = this; w; w = w->getWidgetParent())
        if (!w->enabled_) return false;
    return true;
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes between two widgets are skipped, so the widget parent may sit several levels up.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

// --- hit test --------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint, const Camera*, Vec2* nodePoint) const {
    // A widget scaled to nothing (a closed pop-up keeps scale 0) covers no point; its transform
    // has no inverse to test against.
    const AffineTransform world = getNodeToWorldTransform();
    if (world.a * world.d - world.b * world.c == 0) return false;
    Vec2 p = convertToNodeSpace(worldPoint);
    // Written even when the point turns out to miss the rectangle, but left untouched by the early
    // return above.
    if (nodePoint) *nodePoint = p;
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (w->isClippingTouches() && !w->hitTest(worldPoint, nullptr, nullptr)) return false;
    return true;
}

// --- container interception ------------------------------------------------------------------

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, int touchId,
                                 const Vec2& worldPoint) {
    // The original sender is passed on unchanged. A widget with propagation off also stops the
    // events of the widgets beneath it here.
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, sender, touchId, worldPoint);
}

void Widget::propagateTouchEvent(TouchEventType type, int touchId, const Vec2& worldPoint) {
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, this, touchId, worldPoint);
}

void Widget::cancelTouchPress() {
    if (touchId_ < 0) return;
    // touchId_ stays set, so the finger's later events still arrive. This flag stops a move from
    // bringing the pressed look back and makes the end come out as Canceled.
    pressTaken_ = true;
    setHighlighted(false);
}

// --- touch handling --------------------------------------------------------------------------

bool Widget::onTouchBegan(int touchId, const Vec2& worldPoint) {
    if (touchId_ >= 0) return false;  // one finger at a time
    if (!touchEnabled_ || !isVisibleInTree() || !isAncestorsEnabled()) return false;
    if (!hitTest(worldPoint, nullptr, nullptr) || !isClippingParentContainsPoint(worldPoint))
        return false;
    RefPtr<Widget> keep(this);  // a listener may remove the widget
    // The press is recorded before anyone is told of it: a container that takes the touch during
    // Began calls cancelTouchPress, which does nothing while touchId_ is negative.
    touchId_ = touchId;
    pressTaken_ = false;
    touchBeganPosition_ = touchMovePosition_ = worldPoint;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touchId, worldPoint);
    dispatchTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Widget> keep(this);
    touchMovePosition_ = worldPoint;
    // Sliding off the widget drops the pressed look and sliding back restores it, unless a
    // container has taken the press.
    if (!pressTaken_)
        setHighlighted(enabled_ && hitTest(worldPoint, nullptr, nullptr) &&
                       isClippingParentContainsPoint(worldPoint));
    propagateTouchEvent(TouchEventType::Moved, touchId, worldPoint);
    dispatchTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Widget> keep(this);
    touchEndPosition_ = worldPoint;
    // Worked out before the state below is reset, since setHighlighted(false) would make it always
    // false. The highlight from the last move counts too.
    bool click = highlighted_ && !pressTaken_ && isAncestorsEnabled() && isVisibleInTree() &&
                 hitTest(worldPoint, nullptr, nullptr) &&
                 isClippingParentContainsPoint(worldPoint);
    // Freed before the callbacks, so isTouchInProgress() is already false inside them.
    touchId_ = -1;
    pressTaken_ = false;
    // Containers hear Ended even when the widget's own callback is about to get Canceled.
    propagateTouchEvent(TouchEventType::Ended, touchId, worldPoint);
    setHighlighted(false);
    if (click) {
        dispatchTouchEvent(TouchEventType::Ended);
        dispatchClick();
    } else {
        dispatchTouchEvent(TouchEventType::Canceled);
    }
}

void Widget::onTouchCancelled(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Widget> keep(this);
    touchEndPosition_ = worldPoint;
    touchId_ = -1;
    pressTaken_ = false;
    propagateTouchEvent(TouchEventType::Canceled, touchId, worldPoint);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::Canceled);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        TouchCallback callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

void Widget::dispatchClick() {
    if (clickCallback_) {
        // Held in a local copy because setting a new callback from inside the running one would
        // otherwise destroy the function being executed.
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

// --- cloning ---------------------------------------------------------------------------------

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    // The order matters: the shared properties go first, so copySpecialProperties of a subclass
    // can build on them or override them, and the child clones are added last.
    copy->copyProperties(this);
    copy->copySpecialProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    // Just direct children that are widgets are cloned, each with its own subtree. A class whose
    // createCloneInstance already adds widget children gets these on top unless it overrides this
    // method.
    for (Node* child : model->getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder());
}

void Widget::copyProperties(const Widget* model) {
    setContentSize(model->getContentSize());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setVisible(model->isVisible());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setEnabled(model->enabled_);
    // Gives the copy a listener of its own; the model's is bound to the model.
    setTouchEnabled(model->touchEnabled_);
    setSwallowTouches(model->swallowTouches_);
    propagateTouchEvents_ = model->propagateTouchEvents_;
    // Read through the virtual getter because a subclass such as Text keeps this flag in its own
    // field.
    setTouchScaleChangeEnabled(model->isTouchScaleChangeEnabled());
    touchCallback_ = model->touchCallback_;
    clickCallback_ = model->clickCallback_;
}

// --- touch listener --------------------------------------------------------------------------

void Widget::setTouchListenerInstalled(bool installed) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!installed) {
        if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
        touchListener_.reset();
        return;
    }
    // Three cases: a registered listener is left alone, an unregistered one is added again with
    // its lambdas intact, and a missing one is built first.
    if (touchListener_ && touchListener_->isRegistered()) return;
    if (!touchListener_) {
        touchListener_.reset(EventListenerTouchOneByOne::create());
        touchListener_->onTouchBegan = [this](Touch* touch, Event*) {
            return onTouchBegan(touch->getId(), touch->getLocation());
        };
        touchListener_->onTouchMoved = [this](Touch* touch, Event*) {
            onTouchMoved(touch->getId(), touch->getLocation());
        };
        touchListener_->onTouchEnded = [this](Touch* touch, Event*) {
            onTouchEnded(touch->getId(), touch->getLocation());
        };
        touchListener_->onTouchCancelled = [this](Touch* touch, Event*) {
            onTouchCancelled(touch->getId(), touch->getLocation());
        };
    }
    // The swallow flag may have been set while there was no listener to receive it.
    applySwallowToListener();
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Widget::applySwallowToListener() {
    if (touchListener_) touchListener_->setSwallowTouches(swallowTouches_);
}

// --- stage ------------------------------------------------------------------------------------

void Widget::onEnter() {
    Node::onEnter();
    // The listener is registered again when something dropped it while the widget was away.
    if (touchEnabled_) setTouchListenerInstalled(true);
}

void Widget::onExit() {
    // A touch held on a widget that leaves the stage never reaches it again; without this the
    // widget would wait for that finger forever and refuse every later touch.
    Node::onExit();
    // The touch ends silently here: neither the containers nor the touch callback get a Canceled
    // event.
    touchId_ = -1;
    pressTaken_ = false;
    setHighlighted(false);  // off the stage, so the normal look returns without animation
}

}  // namespace engine
