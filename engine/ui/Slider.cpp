/*
 * Keeps a knob, a track and a partly shown progress picture in step with one pair of numbers,
 * percent_ and maxPercent_. placeKnob and draw each derive their geometry from that pair, so a
 * change of value moves the knob at once and the filled part at the next draw. Touch handlers pass
 * the finger's point to slideTo, which converts it with percentAt, stores it with setPercent and
 * reports the change; setPercent called directly reports nothing. Picture names are remembered in
 * names_ because a clone loads its own sprites from them.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClippedShape.h"

namespace engine {
namespace {

// An empty name means "no picture" and gives null, so the callers test the result before using it.
Sprite* makeSprite(const std::string& name, Widget::TextureResType type) {
    if (name.empty()) return nullptr;
    return type == Widget::TextureResType::Plist ? Sprite::createWithSpriteFrameName(name)
                                                 : Sprite::create(name);
}

}  // namespace

Slider* Slider::create() { return createAutoreleased<Slider>(); }

// The pressed and disabled names are left empty, so the normal knob serves in every state. No
// progress picture is loaded, and draw adds nothing until there is one.
Slider* Slider::create(const std::string& bar, const std::string& knob, TextureResType type) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(bar, type);
    slider->loadSlidBallTextures(knob, "", "", type);
    return slider;
}

Slider::Slider() = default;

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

// --- pictures --------------------------------------------------------------------------------

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    names_.bar = name;
    names_.barType = type;
    if (bar_) {
        // bar_ is a plain pointer that does not own the sprite, so it is cleared as soon as the
        // child is removed.
        Node::removeChild(bar_, true);
        bar_ = nullptr;
    }
    bar_ = makeSprite(name, type);
    if (bar_) {
        bar_->setAnchorPoint({0.5f, 0.5f});
        Node::addChild(bar_, -2);
    }
    setContentSize(bar_ ? bar_->getContentSize() : Size());
    placeKnob();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    names_.progress = name;
    names_.progressType = type;
    // The progress sprite is not added as a child, so this reference is what holds it; draw places
    // and clips it by hand.
    progress_.reset(makeSprite(name, type));
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    names_.knob = normal;
    names_.knobPressed = pressed;
    names_.knobDisabled = disabled;
    names_.knobType = type;
    // Loops over the addresses of the members, so that the members themselves are set to null and
    // not copies of them.
    for (Sprite** s : {&knob_, &knobPressed_, &knobDisabled_}) {
        if (*s) Node::removeChild(*s, true);
        *s = nullptr;
    }
    knob_ = makeSprite(normal, type);
    knobPressed_ = makeSprite(pressed, type);
    knobDisabled_ = makeSprite(disabled, type);
    for (Sprite* s : {knob_, knobPressed_, knobDisabled_}) {
        if (!s) continue;
        s->setAnchorPoint({0.5f, 0.5f});
        Node::addChild(s, 1);
    }
    placeKnob();
    // All three knobs sit on the same spot, so the current state is applied again to leave one of
    // them visible. Disabled is tested first and wins over highlighted.
    if (!isEnabled()) onPressStateChangedToDisabled();
    else if (isHighlighted()) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Slider::onContentSizeChanged() {
    if (bar_) bar_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    placeKnob();
}

void Slider::placeKnob() {
    const Size& s = getContentSize();
    // The casts avoid integer division, and a maximum of 0 gives 0 instead of dividing by it. With
    // a width of 200, 25 of 100 puts the knob at x = 50.
    float fraction = maxPercent_ > 0 ? static_cast<float>(percent_) / static_cast<float>(maxPercent_) : 0;
    Vec2 at(s.width * fraction, s.height / 2);
    // Hidden knobs are moved too, so a change of press state only has to switch visibility.
    for (Sprite* k : {knob_, knobPressed_, knobDisabled_})
        if (k) k->setPosition(at);
}

void Slider::showKnob(Sprite* shown) {
    for (Sprite* k : {knob_, knobPressed_, knobDisabled_})
        if (k) k->setVisible(k == shown);
}

void Slider::onPressStateChangedToNormal() { showKnob(knob_); }

void Slider::onPressStateChangedToPressed() { showKnob(knobPressed_ ? knobPressed_ : knob_); }

void Slider::onPressStateChangedToDisabled() { showKnob(knobDisabled_ ? knobDisabled_ : knob_); }

// --- value -----------------------------------------------------------------------------------

void Slider::setMaxPercent(int maxPercent) {
    // The maximum is made non-negative first because std::clamp needs its lower bound not to
    // exceed the upper. Lowering the maximum to 50 pulls a percentage of 80 down to 50, without an
    // event.
    maxPercent_ = std::max(0, maxPercent);
    percent_ = std::clamp(percent_, 0, maxPercent_);
    placeKnob();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    placeKnob();
}

// The inverse of placeKnob, rounded to the nearest whole value. With a width of 200 and a maximum
// of 10, a local x of 133 gives 6.65 and so 7; points beyond either end give 0 or the maximum.
int Slider::percentAt(const Vec2& worldPoint) const {
    float width = getContentSize().width;
    if (width <= 0) return 0;
    float x = convertToNodeSpace(worldPoint).x;
    float fraction = std::clamp(x / width, 0.0f, 1.0f);
    return static_cast<int>(std::lround(fraction * static_cast<float>(maxPercent_)));
}

void Slider::dispatchEvent(EventType type) {
    if (!eventCallback_) return;
    // Called through a copy, since the handler may replace eventCallback_ while it runs.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

void Slider::slideTo(const Vec2& worldPoint) {
    int next = percentAt(worldPoint);
    // Movement within the same rounded percentage neither moves the knob nor sends an event, so
    // the knob goes in whole steps.
    if (next == percent_) return;
    setPercent(next);
    dispatchEvent(EventType::OnPercentageChanged);
}

// --- touch -----------------------------------------------------------------------------------

bool Slider::hitTest(const Vec2& worldPoint, const Camera* camera, Vec2* nodePoint) const {
    if (Widget::hitTest(worldPoint, camera, nodePoint)) return true;
    // A knob larger than the track can be taken by its edge.
    if (knob_ && knob_->isVisible()) {
        // Tested in the knob's own space. An unscaled knob 40 wide at percentage 0 spans -20 to 20
        // on the slider, so half of it lies outside the track.
        Vec2 p = knob_->convertToNodeSpace(worldPoint);
        const Size& k = knob_->getContentSize();
        if (Rect(0, 0, k.width, k.height).containsPoint(p)) return true;
    }
    return false;
}

bool Slider::onTouchBegan(int touchId, const Vec2& worldPoint) {
    // A handler may drop the last outside reference to the slider; this one keeps it alive until
    // the method returns.
    RefPtr<Slider> keep(this);
    if (!Widget::onTouchBegan(touchId, worldPoint)) return false;
    dispatchEvent(EventType::OnSlideBallDown);
    slideTo(worldPoint);
    return true;
}

void Slider::onTouchMoved(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Slider> keep(this);
    // Runs before pressTaken_ is tested, so a press taken during this call already stops the knob.
    Widget::onTouchMoved(touchId, worldPoint);
    // The knob keeps following a finger that strays off the track, until it is lifted.
    if (!pressTaken_) slideTo(worldPoint);
}

void Slider::onTouchEnded(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Slider> keep(this);
    // Read before the base call, which may change it. A taken press ends in a cancel event instead
    // of an up event.
    bool taken = pressTaken_;
    Widget::onTouchEnded(touchId, worldPoint);
    dispatchEvent(taken ? EventType::OnSlideBallCancel : EventType::OnSlideBallUp);
}

void Slider::onTouchCancelled(int touchId, const Vec2& worldPoint) {
    if (touchId != touchId_) return;
    RefPtr<Slider> keep(this);
    Widget::onTouchCancelled(touchId, worldPoint);
    // The percentage is not put back; it stays where the finger last left it.
    dispatchEvent(EventType::OnSlideBallCancel);
}

// --- drawing ---------------------------------------------------------------------------------

void Slider::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || !progress_ || getDisplayedOpacity() == 0) return;
    const Size& s = getContentSize();
    float fraction = maxPercent_ > 0 ? static_cast<float>(percent_) / static_cast<float>(maxPercent_) : 0;
    // The filled picture is centred on the track like the bar; its left part is shown up to
    // the knob.
    const Size& p = progress_->getContentSize();
    Vec2 offset((s.width - p.width) / 2, (s.height - p.height) / 2);
    // Converts the knob's x into the picture's own space. With a track of 200 and a picture of 180
    // the offset is 10: at half way 100 - 10 = 90 is shown, and at the full value 190 is clamped
    // to 180.
    float shownTo = s.width * fraction - offset.x;
    Rect clip(0, 0, std::clamp(shownTo, 0.0f, p.width), p.height);
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    addClippedSprite(*context.list, *progress_, clip, offset, world, color);
}

// --- cloning ---------------------------------------------------------------------------------

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copySpecialProperties(const Widget* model) {
    auto* slider = dynamic_cast<const Slider*>(model);
    if (!slider) return;
    // Loading the track sets the content size to the picture's, so the model's size is copied only
    // after the pictures.
    loadBarTexture(slider->names_.bar, slider->names_.barType);
    loadProgressBarTexture(slider->names_.progress, slider->names_.progressType);
    loadSlidBallTextures(slider->names_.knob, slider->names_.knobPressed,
                         slider->names_.knobDisabled, slider->names_.knobType);
    setContentSize(slider->getContentSize());
    // Set before the percentage, which is clamped to it: 150 of 200 would otherwise be cut to the
    // default maximum of 100.
    maxPercent_ = slider->maxPercent_;
    setPercent(slider->percent_);
    eventCallback_ = slider->eventCallback_;
}

}  // namespace engine
