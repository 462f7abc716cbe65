/*
 * Extends the plain button with a press scale, a long press and a hit test that follows the
 * visible picture. Pressing starts a scheduled countdown; when it runs out the one-off listener is
 * called, then the repeating one until the press ends. Both the normal and the disabled state go
 * through endPress(), which undoes the scale and stops the timers. The hit test narrows the
 * button's rectangle with a polygon cached from the normal picture.
 */
#include "ui/SmartButton.h"

#include "engine/base/Ref.h"
#include "ui/VisibleShape.h"

namespace {
constexpr char kLongPressTimerKey[] = "SmartButton.longPressTimer";
constexpr char kLongPressKey[] = "SmartButton.longPress";
}  // namespace

SmartButton* SmartButton::create() { return engine::createAutoreleased<SmartButton>(); }

SmartButton* SmartButton::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, TextureResType type) {
    return engine::createAutoreleased<SmartButton>(normal, pressed, disabled, type);
}

void SmartButton::setSmartScale(bool smartScale) {
    smartScale_ = smartScale;
    // Switched off so that the button's own press effect does not add to this one. Passing false
    // does not switch it on again.
    if (smartScale) setPressedActionEnabled(false);
}

// --- Press and long press ------------------------------------------------------------------------

void SmartButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    // The flag keeps a repeated pressed call from taking the enlarged scale for the original. With
    // scale 1.0 and zoom 0.1 the button goes to 1.1, and endPress() restores 1.0.
    if (smartScale_ && !scaledByPress_) {
        originalScale_ = getScale();
        setScale(originalScale_ + getZoomScale());
        scaledByPress_ = true;
    }
    pressTimer_ = triggerTime_;
    longPressing_ = false;
    unschedule(kLongPressKey);
    schedule([this](float dt) { longPressTimer(dt); }, kLongPressTimerKey);
}

void SmartButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    endPress();
}

void SmartButton::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    endPress();
}

void SmartButton::endPress() {
    // Only a scale the press made is undone: a button that was never pressed keeps the scale
    // its screen gave it.
    if (scaledByPress_) {
        setScale(originalScale_);
        scaledByPress_ = false;
    }
    longPressing_ = false;
    unschedule(kLongPressTimerKey);
    unschedule(kLongPressKey);
}

void SmartButton::longPressTimer(float dt) {
    // The call that uses up the time still returns; the next one fires. With 0.5 left and steps of
    // 0.25, the third call starts the long press.
    if (pressTimer_ > 0) {
        pressTimer_ -= dt;
        return;
    }
    unschedule(kLongPressTimerKey);
    longPressing_ = true;
    // The listener may take the button off the screen (a menu rebuilt after a purchase): the
    // button and the listener being run are kept until it returns.
    const engine::RefPtr<SmartButton> keep(this);
    if (const LongPressCallback once = longPressOnceListener_) once(this);
    // The listener may have ended the press (disabled or removed the button, say); then there
    // is no long press left to repeat.
    if (longPressing_) schedule([this](float step) { longPress(step); }, kLongPressKey);
}

void SmartButton::longPress(float) {
    // As in longPressTimer(), the button and the copied listener must last until the call returns.
    const engine::RefPtr<SmartButton> keep(this);
    if (const LongPressCallback repeat = longPressListener_) repeat(this);
}

// --- Accurate hit test ---------------------------------------------------------------------------

void SmartButton::setIgnoreTransparent(bool ignore) {
    ignoreTransparent_ = ignore;
    // An emptied cache makes currentShape() read the picture afresh, here rather than at the first
    // touch.
    shapeTexture_ = nullptr;
    shape_ = {};
    if (ignore) currentShape();
}

const engine::PolygonInfo& SmartButton::currentShape() const {
    const engine::Sprite* normal = getRendererNormal();
    if (!normal) {
        shape_ = {};
        shapeTexture_ = nullptr;
        return shape_;
    }
    // Frames of one sheet share a texture, so the rectangle and size are compared too. An empty
    // shape is asked for again on each call.
    if (shape_.indices.empty() || shapeTexture_ != normal->getTexture() ||
        shapeRect_ != normal->getTextureRect() || shapeSize_ != normal->getContentSize()) {
        shape_ = normal->getPolygonInfo();
        shapeTexture_ = normal->getTexture();
        shapeRect_ = normal->getTextureRect();
        shapeSize_ = normal->getContentSize();
    }
    return shape_;
}

bool SmartButton::hitTest(const engine::Vec2& worldPoint, const engine::Camera* camera,
                          engine::Vec2* nodePoint) const {
    const bool inRect = Button::hitTest(worldPoint, camera, nodePoint);
    // The polygon can only refuse points: one outside the rectangle never reaches it.
    if (!inRect || !ignoreTransparent_) return inRect;
    const engine::Sprite* normal = getRendererNormal();
    if (!normal) return inRect;
    const engine::PolygonInfo& shape = currentShape();
    // The shape belongs to the normal picture, so the point is converted to that sprite's space,
    // not the button's.
    return visibleshape::hits(shape, normal->getTexture(), normal->convertToNodeSpace(worldPoint));
}

bool SmartButton::isPointInTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return visibleshape::isPointInTriangle(p, a, b, c);
}

// --- Cloning -------------------------------------------------------------------------------------

engine::Widget* SmartButton::createCloneInstance() const { return SmartButton::create(); }

void SmartButton::copySpecialProperties(const engine::Widget* model) {
    Button::copySpecialProperties(model);
    auto* button = dynamic_cast<const SmartButton*>(model);
    if (!button) return;
    smartScale_ = button->smartScale_;
    triggerTime_ = button->triggerTime_;
    // The clone starts with a full countdown; a press in progress on the model is not carried
    // over.
    pressTimer_ = button->triggerTime_;
    longPressListener_ = button->longPressListener_;
    longPressOnceListener_ = button->longPressOnceListener_;
    setIgnoreTransparent(button->ignoreTransparent_);
}
