// SmartButton: the game's button. Beyond the engine's button it has a long press (the upgrade
// menus buy one level per frame while a button is held), an optional scale of the whole button
// while pressed, and an optional accurate hit test against the visible shape of its normal
// picture, so round or slanted buttons do not take taps on their empty corners.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class SmartButton : public engine::Button {
public:
    using LongPressCallback = std::function<void(SmartButton* button)>;

    static SmartButton* create();
    // As the engine's button: the pressed and disabled pictures may be empty.
    static SmartButton* create(const std::string& normal, const std::string& pressed = "",
                               const std::string& disabled = "",
                               TextureResType type = TextureResType::Local);

    // Scales the button itself (not only its pictures) by the zoom scale while pressed; the
    // engine's own press zoom is switched off.
    void setSmartScale(bool smartScale);
    bool isSmartScale() const { return smartScale_; }

    // How long the button must be held before the long press begins (1 second by default).
    void setLongPressTriggerTime(float seconds) { triggerTime_ = seconds; }
    float getLongPressTriggerTime() const { return triggerTime_; }
    // Called on every frame while the long press lasts.
    void addLongPressEventListener(LongPressCallback callback) { longPressListener_ = std::move(callback); }
    // Called once when the long press begins.
    void addLongPressEventOnceListener(LongPressCallback callback) {
        longPressOnceListener_ = std::move(callback);
    }
    bool isLongPressing() const { return longPressing_; }

    // Hit test against the visible shape of the normal picture instead of the whole rectangle.
    void setIgnoreTransparent(bool ignore);
    bool isIgnoreTransparent() const { return ignoreTransparent_; }

    bool hitTest(const engine::Vec2& worldPoint, const engine::Camera* camera,
                 engine::Vec2* nodePoint) const override;
    static bool isPointInTriangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    engine::Widget* createCloneInstance() const override;
    void copySpecialProperties(const engine::Widget* model) override;

private:
    void longPressTimer(float dt);
    void longPress(float dt);
    void endPress();
    // The shape of the normal picture as it is now (taken again when the picture changed).
    const engine::PolygonInfo& currentShape() const;

    bool smartScale_ = false;
    float originalScale_ = 1.0f;
    bool scaledByPress_ = false;
    float triggerTime_ = 1.0f;
    float pressTimer_ = 1.0f;
    bool longPressing_ = false;
    LongPressCallback longPressListener_;
    LongPressCallback longPressOnceListener_;
    bool ignoreTransparent_ = false;
    mutable engine::PolygonInfo shape_;
    mutable const engine::Texture* shapeTexture_ = nullptr;
    mutable engine::Rect shapeRect_;
    mutable engine::Size shapeSize_;
};
