/*
 * Forwards text, font, layout and effect settings to a child label and then resizes the widget to
 * match it. Setters that can change the label's size end in fitToLabel, and visit repeats the
 * check before drawing to catch changes made on the label directly. init creates the label and has
 * to succeed before the other methods are used, since nearly all of them reach through label_
 * without a test. Press states scale the label, not the widget, starting from a stored normal
 * scale.
 */
#include "engine/ui/Text.h"

#include "engine/render/FontRegistry.h"

namespace engine {

// --- creation --------------------------------------------------------------------------------

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleased<Text>(text, fontName, fontSize);
}

Text::Text() = default;

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", fontName_, fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint({0.5f, 0.5f});
    // The negative order places the label behind children added with the default order.
    Node::addChild(label_, -1);
    fitToLabel();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    // Creates the label that the lines below work on.
    if (!init()) return false;
    fontSize_ = fontSize;
    // The size goes straight to the label because setFontName fits the widget right after. That
    // fit also covers an empty text, for which setString returns early as the label already holds
    // "".
    label_->setFontSize(fontSize);
    setFontName(fontName);
    setString(text);
    return true;
}

// --- text ------------------------------------------------------------------------------------

void Text::setString(const std::string& text) {
    // The same text again costs no new layout.
    if (text == label_->getString()) return;
    label_->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const { return label_->getString(); }

int Text::getStringLength() const { return label_->getStringLength(); }

Sprite* Text::getLetter(int index) { return label_->getLetter(index); }

// --- font ------------------------------------------------------------------------------------

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    // The type only records what the registry says about the name; the label is given the same
    // name in both cases.
    type_ = FontRegistry::getInstance()->isKnownFont(name) ? Type::TTF : Type::System;
    label_->setFontName(name);
    fitToLabel();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    label_->setFontSize(size);
    fitToLabel();
}

// --- layout ----------------------------------------------------------------------------------

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fitToLabel();
}

Size Text::getTextAreaSize() const { return label_->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    fitToLabel();
}

TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
    fitToLabel();
}

TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::setLineSpacing(float spacing) {
    label_->setLineSpacing(spacing);
    fitToLabel();
}

float Text::getLineSpacing() const { return label_->getLineSpacing(); }

void Text::setLineHeight(float height) {
    label_->setLineHeight(height);
    fitToLabel();
}

float Text::getLineHeight() const { return label_->getLineHeight(); }

Size Text::getAutoRenderSize() const { return label_->getContentSize(); }

void Text::fitToLabel() {
    // setContentSize can call back into onContentSizeChanged; the flag tells it that this change
    // comes from the label and that the centring is done below.
    fitting_ = true;
    setContentSize(label_->getContentSize());
    fitting_ = false;
    const Size& size = getContentSize();
    // Done even when the size did not change. A label of 120 by 30 ends up at (60, 15), which
    // centres it because its anchor is its middle.
    label_->setPosition(size.width / 2, size.height / 2);
}

void Text::onContentSizeChanged() {
    // label_ is null until init has made it, and a size may be set before that, hence the test
    // below. A size of 300 by 50 from outside centres the label at (150, 25) until visit refits
    // the widget.
    Widget::onContentSizeChanged();
    // A size set from outside does not stick: the label decides, as soon as it is next drawn.
    if (!fitting_ && label_) label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Text::visit(RenderContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    // The label may have been changed directly (through getVirtualRenderer()).
    if (label_->getContentSize() != getContentSize()) fitToLabel();
    // Comes after the refit, so this pass already works with the label's current size.
    Widget::visit(context, parentTransform, parentDirty);
}

// --- colour ----------------------------------------------------------------------------------

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

// --- effects ---------------------------------------------------------------------------------

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    // The effect setters refit the widget to pick up any change of size the effect brings.
    label_->enableShadow(color, offset, blurRadius);
    fitToLabel();
}

void Text::enableOutline(const Color4B& color, int size) {
    label_->enableOutline(color, size);
    fitToLabel();
}

void Text::enableGlow(const Color4B& color) {
    label_->enableGlow(color);
    fitToLabel();
}

void Text::disableEffect(LabelEffect effect) {
    label_->disableEffect(effect);
    fitToLabel();
}

bool Text::isShadowEnabled() const { return label_->isShadowEnabled(); }
Size Text::getShadowOffset() const { return label_->getShadowOffset(); }
float Text::getShadowBlurRadius() const { return label_->getShadowBlurRadius(); }
Color4B Text::getShadowColor() const { return label_->getShadowColor(); }
float Text::getOutlineSize() const { return label_->getOutlineSize(); }
LabelEffect Text::getLabelEffectType() const { return label_->getLabelEffectType(); }
Color4B Text::getEffectColor() const { return label_->getEffectColor(); }

// --- touch scale -----------------------------------------------------------------------------

void Text::setTouchScaleChangeEnabled(bool enabled) {
    // The normal scale is taken only when going from off to on. Taking it again during a press
    // would store the enlarged scale, 1.5 for a normal 1, and the next press would grow it to 2.
    if (enabled && !touchScale_) {
        normalScaleX_ = label_->getScaleX();
        normalScaleY_ = label_->getScaleY();
    }
    // Switching off during a press puts the normal scale back first; once the flag is off, the
    // press state methods no longer touch the scale.
    if (!enabled && touchScale_) setLabelScale(normalScaleX_, normalScaleY_);
    touchScale_ = enabled;
    Widget::setTouchScaleChangeEnabled(enabled);
}

void Text::setLabelScale(float x, float y) {
    label_->setScaleX(x);
    label_->setScaleY(y);
}

void Text::onPressStateChangedToPressed() {
    // The offset is added, not multiplied: 1 becomes 1.5 and 2 becomes 2.5. It starts from the
    // stored normal scale each time, so repeated presses do not add up.
    if (touchScale_)
        setLabelScale(normalScaleX_ + kPressedScaleOffset, normalScaleY_ + kPressedScaleOffset);
}

void Text::onPressStateChangedToNormal() {
    if (touchScale_) setLabelScale(normalScaleX_, normalScaleY_);
}

void Text::onPressStateChangedToDisabled() {
    // Disabled uses the normal scale, so a text disabled in the middle of a press does not stay
    // enlarged.
    if (touchScale_) setLabelScale(normalScaleX_, normalScaleY_);
}

// --- cloning ---------------------------------------------------------------------------------

Widget* Text::createCloneInstance() const { return Text::create(); }

// Most settings are written straight to the label, so that one fitToLabel at the end covers them
// all. A model that is not a Text changes nothing.
void Text::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const Text*>(model);
    if (!text) return;
    const Label* from = text->label_;
    fontSize_ = text->fontSize_;
    label_->setFontSize(text->fontSize_);
    // Works out type_ from the name as well, which is why the type is not copied separately.
    setFontName(text->fontName_);
    label_->setDimensions(from->getDimensions().width, from->getDimensions().height);
    label_->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    label_->setLineSpacing(from->getLineSpacing());
    // Only a line height set on the model's label itself is carried over; otherwise 0 is passed
    // instead of the height the label reports.
    label_->setLineHeight(from->hasOwnLineHeight() ? from->getLineHeight() : 0);
    label_->setMaxLineWidth(from->getMaxLineWidth());
    label_->enableWrap(from->isWrapEnabled());
    label_->setOverflow(from->getOverflow());
    label_->setTextColor(from->getTextColor());
    // Effects already on this label are cleared first, so that only those the model has remain.
    // The casts below drop any fraction of the outline size and blur radius.
    label_->disableEffect(LabelEffect::All);
    if (from->isOutlineEnabled())
        label_->enableOutline(from->getOutlineColor(), static_cast<int>(from->getOutlineSize()));
    if (from->isGlowEnabled()) label_->enableGlow(from->getGlowColor());
    if (from->isShadowEnabled())
        label_->enableShadow(from->getShadowColor(), from->getShadowOffset(),
                             static_cast<int>(from->getShadowBlurRadius()));
    label_->setString(from->getString());
    // The model's normal scale, and its label's scale as it is now (it may be pressed).
    touchScale_ = false;
    setLabelScale(from->getScaleX(), from->getScaleY());
    // Assigned directly, because setTouchScaleChangeEnabled would take the label's present scale
    // as the normal one, and that is the enlarged scale if the model is pressed.
    touchScale_ = text->touchScale_;
    normalScaleX_ = text->normalScaleX_;
    normalScaleY_ = text->normalScaleY_;
    Widget::setTouchScaleChangeEnabled(touchScale_);
    // With touch scaling on, the clone starts unpressed: a model held at 1.5 gives a clone at 1.
    // With it off, the scale copied above stays.
    if (touchScale_) setLabelScale(normalScaleX_, normalScaleY_);
    fitToLabel();
}

}  // namespace engine
