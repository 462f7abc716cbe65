// The base of every touchable UI element: enabled and touch flags, swallowing, the hit test,
// press states, touch and click listeners, and cloning.
//
// A widget that is touch-enabled owns a one-by-one touch listener registered with the scene
// graph's priority, so the widget drawn on top hears a touch first. A touch counts as a click
// when it began on the widget and ends inside its hit area without a container (a scroll or
// page view) having taken it over for a drag.
//
// Sections: creation · state · hit test · listeners · container interception · cloning ·
// touch handling.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Node.h"

namespace engine {

class Camera;  // hit tests take one for interface compatibility; it is never used

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    // Where an image comes from: a picture file or a frame of a loaded sprite sheet.
    enum class TextureResType { Local, Plist };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // --- creation ----------------------------------------------------------------------------
    static Widget* create();
    Widget();
    bool init() override;

    // --- state -------------------------------------------------------------------------------
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether the widget listens to touches at all. Turning it off mid-touch lets the touch
    // already accepted run to its end.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A swallowing widget keeps the touches it accepts from the listeners below it.
    virtual void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether this widget's touch events are offered to the container widgets above it.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    // Pressed look on or off; calls the press-state handlers on a change.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Text widgets grow while pressed when this is on; the base only keeps the flag.
    virtual void setTouchScaleChangeEnabled(bool enabled) { touchScaleChangeEnabled_ = enabled; }
    virtual bool isTouchScaleChangeEnabled() const { return touchScaleChangeEnabled_; }

    // --- hit test ----------------------------------------------------------------------------
    // True when the world point falls inside the widget's content rectangle; `nodePoint`, when
    // given, receives the point in node space. The camera is unused and may be null.
    virtual bool hitTest(const Vec2& worldPoint, const Camera* camera, Vec2* nodePoint) const;
    // False when a scroll or page view above this widget does not show the point: content
    // scrolled out of a list cannot be tapped.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Containers whose area limits their content's touches say so.
    virtual bool isClippingTouches() const { return false; }

    // --- listeners ---------------------------------------------------------------------------
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // World positions of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    // True between an accepted touch's beginning and its end.
    bool isTouchInProgress() const { return touchId_ >= 0; }

    // --- container interception --------------------------------------------------------------
    // Every touch event of a child widget is offered here (and on up the chain of widget
    // ancestors). A scroll view uses it to drag its content when the finger started on one of
    // its buttons, and then takes the touch from the button.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, int touchId,
                                     const Vec2& worldPoint);
    // A container has taken this touch over: the press ends without a click.
    void cancelTouchPress();

    // --- cloning -----------------------------------------------------------------------------
    // A copy of this widget: its node properties, flags, listeners, the properties of its own
    // class, and clones of its widget children.
    Widget* clone() const;

    // --- touch handling ----------------------------------------------------------------------
    // The entry points of the widget's touch listener; `worldPoint` is in design units.
    virtual bool onTouchBegan(int touchId, const Vec2& worldPoint);
    virtual void onTouchMoved(int touchId, const Vec2& worldPoint);
    virtual void onTouchEnded(int touchId, const Vec2& worldPoint);
    virtual void onTouchCancelled(int touchId, const Vec2& worldPoint);

    void onEnter() override;
    void onExit() override;

protected:
    ~Widget() override;

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // A new, initialised widget of the same class (clone() fills it in).
    virtual Widget* createCloneInstance() const;
    // Copies what the class adds to the base from `model` (same class as this).
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // Whether this widget and every widget above it are enabled.
    bool isAncestorsEnabled() const;
    Widget* getWidgetParent() const;
    void propagateTouchEvent(TouchEventType type, int touchId, const Vec2& worldPoint);
    // Raises the touch event to the listener and, for an accepted end, the click.
    void dispatchTouchEvent(TouchEventType type);
    void dispatchClick();
    // Makes or drops the widget's touch listener.
    void setTouchListenerInstalled(bool installed);
    void applySwallowToListener();

    int touchId_ = -1;
    bool pressTaken_ = false;  // a container took the current touch over

private:
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool highlighted_ = false;
    bool touchScaleChangeEnabled_ = false;

    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
};

}  // namespace engine
