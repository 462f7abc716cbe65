/*
 * Draws a button with up to three child sprites, one picture each for the normal, pressed and
 * disabled states, and keeps at most one of them visible. Each texture loader goes through load(),
 * recentres the sprites, then reruns the handler for the current state so that a new picture does
 * not disturb what is shown. The state handlers choose a sprite with showOnly() and a scale with
 * zoomTo(). Loading the normal picture also resets the button's content size, so a custom size has
 * to be set after it.
 */
#include "engine/ui/Button.h"

#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Marks the zoom so that zoomTo() can stop its own action and leave others on the sprite running.
constexpr int kZoomActionTag = 0x5a00;

Sprite* makeSprite(const std::string& name, Widget::TextureResType type) {
    return type == Widget::TextureResType::Plist ? Sprite::createWithSpriteFrameName(name)
                                                 : Sprite::create(name);
}

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

Button::Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    // Only the base set-up can fail here; a picture that cannot be loaded still leaves a usable
    // button and a true result.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// --- pictures --------------------------------------------------------------------------------

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// Keeps name and type even when no sprite results, because cloning reloads from them. An empty
// name removes the picture.
void Button::load(Picture& picture, const std::string& name, TextureResType type, int z) {
    picture.name = name;
    picture.type = type;
    if (name.empty()) {
        if (picture.sprite) {
            removeChild(picture.sprite, true);
            picture.sprite = nullptr;
        }
        return;
    }
    if (!picture.sprite) {
        picture.sprite = makeSprite(name, type);
        if (!picture.sprite) return;
        picture.sprite->setAnchorPoint({0.5f, 0.5f});
        Node::addChild(picture.sprite, z);
    } else if (type == TextureResType::Plist) {
        picture.sprite->setSpriteFrame(name);
    } else {
        // The temporary sprite only supplies a frame. The existing child stays, with its position,
        // scale and visibility, and keeps its old frame if the load fails.
        Sprite* fresh = makeSprite(name, type);
        if (fresh) picture.sprite->setSpriteFrame(fresh->getSpriteFrame());
    }
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    load(normal_, name, type, -2);
    // Without a normal picture the size becomes zero.
    setContentSize(normal_.sprite ? normal_.sprite->getContentSize() : Size());
    // Needed even if the size did not change, since a newly created sprite has not been centred
    // yet.
    placeRenderers();
    // Keep whatever the button shows now.
    if (!isEnabled()) onPressStateChangedToDisabled();
    else if (isHighlighted()) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    load(pressed_, name, type, -2);
    placeRenderers();
    if (!isEnabled()) onPressStateChangedToDisabled();
    else if (isHighlighted()) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    load(disabled_, name, type, -2);
    placeRenderers();
    if (!isEnabled()) onPressStateChangedToDisabled();
    else if (isHighlighted()) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

// A new size recentres the pictures but does not stretch them.
void Button::onContentSizeChanged() { placeRenderers(); }

void Button::placeRenderers() {
    const Size& s = getContentSize();
    Vec2 centre(s.width / 2, s.height / 2);
    for (Picture* p : {&normal_, &pressed_, &disabled_})
        if (p->sprite) p->sprite->setPosition(centre);
}

Sprite* Button::getShownRenderer() const {
    for (const Picture* p : {&normal_, &pressed_, &disabled_})
        if (p->sprite && p->sprite->isVisible()) return p->sprite;
    return nullptr;
}

// Passing null hides every picture, which happens when neither the state's own picture nor the
// normal one exists.
void Button::showOnly(Sprite* shown) {
    for (Picture* p : {&normal_, &pressed_, &disabled_})
        if (p->sprite) p->sprite->setVisible(p->sprite == shown);
}

// --- press states ----------------------------------------------------------------------------

void Button::onPressStateChangedToNormal() {
    showOnly(normal_.sprite);
    zoomTo(1, true);
}

void Button::onPressStateChangedToPressed() {
    showOnly(pressed_.sprite ? pressed_.sprite : normal_.sprite);
    // The scale is an offset from 1: a zoomScale_ of 0.1 gives 1.1, and a negative one shrinks the
    // picture.
    if (pressedActionEnabled_ && zoomScale_ != 0) zoomTo(1 + zoomScale_, true);
}

void Button::onPressStateChangedToDisabled() {
    showOnly(disabled_.sprite ? disabled_.sprite : normal_.sprite);
    zoomTo(1, false);
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    if (!enabled) zoomTo(1, false);
}

// Scales all the pictures, hidden ones too, so that a change of state does not reveal one left at
// an old scale.
void Button::zoomTo(float scale, bool animated) {
    Node* targets[] = {normal_.sprite, pressed_.sprite, disabled_.sprite};
    for (Node* n : targets) {
        if (!n) continue;
        // Must precede the scale check: a sprite still at the target may have a zoom just started
        // that would carry it away.
        n->stopActionByTag(kZoomActionTag);
        if (n->getScaleX() == scale && n->getScaleY() == scale) continue;
        // Outside a running scene an action would not advance, so the scale is set directly.
        if (animated && isRunning()) {
            Action* zoom = n->runAction(ScaleTo::create(kZoomSeconds, scale));
            zoom->setTag(kZoomActionTag);
        } else {
            n->setScale(scale);
        }
    }
}

// --- cloning ---------------------------------------------------------------------------------

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    auto* button = dynamic_cast<const Button*>(model);
    if (!button) return;
    // Read before the loads and applied after them, because loadTextureNormal() overwrites the
    // size with the picture's own.
    Size size = button->getContentSize();
    loadTextureNormal(button->normal_.name, button->normal_.type);
    loadTexturePressed(button->pressed_.name, button->pressed_.type);
    loadTextureDisabled(button->disabled_.name, button->disabled_.type);
    setContentSize(size);
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
}

}  // namespace engine
