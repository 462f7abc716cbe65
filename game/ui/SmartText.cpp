/*
 * Turns a marked-up string into a plain label plus a list of spans, and colours the label's
 * letters from them. setString drives the work: parseSpans splits markers from text, owner_
 * records the innermost span of each shown character, fitToLabel sizes the widget, and applyColors
 * puts back the colours kept in baseColor_ and tagColors_. The setters for font, layout and
 * effects pass through to label_, which init creates, so init must succeed before they are called.
 */
#include "ui/SmartText.h"

#include <string_view>

#include "engine/base/Utf8.h"
#include "engine/render/FontRegistry.h"
#include "engine/scene/Sprite.h"

namespace {

// The markers are matched character for character: {tag = "blue"} with spaces is not an opening
// marker and is shown as plain text.
constexpr std::u32string_view kOpenMarker = U"{tag=\"";
constexpr std::u32string_view kNameEnd = U"\"}";
constexpr std::u32string_view kEndMarker = U"{/tag}";
constexpr char kErrorText[] = "ERROR";

// Characters back to UTF-8; the characters come from valid UTF-8, so this cannot fail.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    engine::utf32ToUtf8(text, out);
    return out;
}

// compare shortens the range at the end of the text, so a marker cut off there is unequal. i must
// not exceed text.size(), or compare throws.
bool startsAt(const std::u32string& text, size_t i, std::u32string_view marker) {
    return text.compare(i, marker.size(), marker) == 0;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

SmartText* SmartText::create() { return engine::createAutoreleased<SmartText>(); }

SmartText* SmartText::create(const std::string& text, const std::string& fontName, float fontSize) {
    return engine::createAutoreleased<SmartText>(text, fontName, fontSize);
}

bool SmartText::init() {
    if (!Widget::init()) return false;
    label_ = engine::Label::createWithSystemFont("", fontName_, fontSize_);
    if (!label_) return false;
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, -1);
    fitToLabel();
    return true;
}

bool SmartText::init(const std::string& text, const std::string& fontName, float fontSize) {
    // Comes first because the setters below use label_. An empty text makes setString return at
    // once, leaving the empty label created here.
    if (!init()) return false;
    setFontName(fontName);
    setFontSize(fontSize);
    setString(text);
    return true;
}

// The widget takes the label's size and the label, anchored at its middle, is centred in it: an 80
// by 20 label sits at (40, 10). The setters that can change the label's size end with this call.
void SmartText::fitToLabel() {
    const engine::Size size = label_->getContentSize();
    setContentSize(size);
    label_->setPosition(size.width / 2, size.height / 2);
}

// --- text and spans ------------------------------------------------------------------------------

bool SmartText::parseSpans(const std::u32string& text, std::u32string& shown, std::vector<Span>& spans) {
    shown.clear();
    spans.clear();
    std::vector<size_t> open;  // spans not yet closed, innermost last
    // For {tag="a"}xy{tag="b"}z{/tag}{/tag} the loop gives the shown text xyz, with span a at [0,
    // 3) and span b at [2, 3).
    for (size_t i = 0; i < text.size();) {
        if (startsAt(text, i, kOpenMarker)) {
            const size_t nameStart = i + kOpenMarker.size();
            const size_t nameEnd = text.find(kNameEnd, nameStart);
            if (nameEnd == std::u32string::npos) return false;
            const int position = static_cast<int>(shown.size());
            spans.push_back({encodeUtf8(std::u32string_view(text).substr(nameStart, nameEnd - nameStart)),
                             position, position});
            // An index, not a pointer, since a later push_back may move the spans.
            open.push_back(spans.size() - 1);
            i = nameEnd + kNameEnd.size();
        } else if (!open.empty() && startsAt(text, i, kEndMarker)) {
            spans[open.back()].end = static_cast<int>(shown.size());
            open.pop_back();
            i += kEndMarker.size();
        } else {
            // An end marker with no span open also lands here and is shown as text.
            shown.push_back(text[i++]);
        }
    }
    return open.empty();
}

void SmartText::setString(const std::string& text) {
    if (text == sourceText_ || text == label_->getString()) return;
    std::u32string chars;
    if (!engine::utf8ToUtf32(text, chars)) return;
    // Stored only after decoding succeeds, so invalid UTF-8 leaves the old text, spans and colours
    // in place.
    sourceText_ = text;

    std::u32string shown;
    std::vector<Span> spans;
    if (parseSpans(chars, shown, spans)) {
        spans_ = std::move(spans);
        label_->setString(encodeUtf8(shown));
    } else {
        // sourceText_ keeps the broken text, so setting it again returns early with ERROR still
        // showing.
        spans_.clear();
        label_->setString(kErrorText);
    }
    // Spans open in reading order and an inner one opens after the one around it, so the later
    // a span comes the further in it is.
    owner_.assign(static_cast<size_t>(label_->getStringLength()), -1);
    // Later spans overwrite earlier ones: spans at [0, 5) and [2, 4) give the owners 0 0 1 1 0.
    // The check against owner_.size() keeps the writes in range if the label counts fewer
    // characters than the parser.
    for (size_t s = 0; s < spans_.size(); ++s)
        for (int i = spans_[s].start; i < spans_[s].end && i < static_cast<int>(owner_.size()); ++i)
            owner_[static_cast<size_t>(i)] = static_cast<int>(s);
    fitToLabel();
    applyColors();
}

const std::string& SmartText::getString() const { return label_->getString(); }

int SmartText::getStringLength() const { return label_->getStringLength(); }

engine::Sprite* SmartText::getLetter(int index) { return label_->getLetter(index); }

// --- colours -------------------------------------------------------------------------------------

void SmartText::colorLetter(int index, const engine::Color3B& color, uint8_t opacity) {
    if (engine::Sprite* letter = label_->getLetter(index)) {
        letter->setColor(color);
        letter->setOpacity(opacity);
    }
}

// The colour is remembered even when it goes straight to the label, so applyColors can put it on
// later texts. With spans, only characters whose owner_ is -1 get it; letters in a span are left
// alone, even if no colour was set for their tag.
void SmartText::setTextColor(const engine::Color4B& color) {
    hasBaseColor_ = true;
    baseColor_ = color;
    if (spans_.empty()) {
        label_->setTextColor(color);
        return;
    }
    const engine::Color3B rgb(color.r, color.g, color.b);
    for (size_t i = 0; i < owner_.size(); ++i)
        if (owner_[i] < 0) colorLetter(static_cast<int>(i), rgb, color.a);
}

// A letter answers only to its innermost span: colouring an outer tag passes over letters inside a
// nested span with another name. The letters get full opacity. A tag that no span uses yet is
// still stored for later texts.
void SmartText::setTextColor(const std::string& tag, const engine::Color3B& color) {
    tagColors_[tag] = color;
    for (size_t i = 0; i < owner_.size(); ++i)
        if (owner_[i] >= 0 && spans_[static_cast<size_t>(owner_[i])].tag == tag)
            colorLetter(static_cast<int>(i), color, 255);
}

const engine::Color4B& SmartText::getTextColor() const { return label_->getTextColor(); }

void SmartText::applyColors() {
    if (spans_.empty()) {
        if (hasBaseColor_) label_->setTextColor(baseColor_);
        return;
    }
    // Letters of a new text start from the label's own colour.
    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    if (hasBaseColor_) setTextColor(baseColor_);
    // A copy, because setTextColor writes to tagColors_ while the loop runs.
    const auto colors = tagColors_;
    for (const auto& [tag, color] : colors) setTextColor(tag, color);
}

// --- font and layout -----------------------------------------------------------------------------

void SmartText::setFontName(const std::string& name) {
    fontName_ = name;
    type_ = engine::FontRegistry::getInstance()->isKnownFont(name) ? Type::TTF : Type::System;
    label_->setFontName(name);
    fitToLabel();
}

void SmartText::setFontSize(float size) {
    fontSize_ = size;
    label_->setFontSize(size);
    fitToLabel();
}

void SmartText::setTextAreaSize(const engine::Size& size) {
    label_->setDimensions(size.width, size.height);
    fitToLabel();
}

engine::Size SmartText::getTextAreaSize() const { return label_->getDimensions(); }

void SmartText::setTextHorizontalAlignment(engine::TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

engine::TextHAlignment SmartText::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}

void SmartText::setTextVerticalAlignment(engine::TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

engine::TextVAlignment SmartText::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void SmartText::setLineHeight(float height) {
    label_->setLineHeight(height);
    fitToLabel();
}

float SmartText::getLineHeight() const { return label_->getLineHeight(); }

// --- effects -------------------------------------------------------------------------------------

void SmartText::enableShadow(const engine::Color4B& color, const engine::Size& offset, int blurRadius) {
    label_->enableShadow(color, offset, blurRadius);
}

void SmartText::enableOutline(const engine::Color4B& color, int size) {
    label_->enableOutline(color, size);
    fitToLabel();
}

void SmartText::enableGlow(const engine::Color4B& color) { label_->enableGlow(color); }

void SmartText::disableEffect() { disableEffect(engine::LabelEffect::All); }

void SmartText::disableEffect(engine::LabelEffect effect) {
    label_->disableEffect(effect);
    fitToLabel();
}

bool SmartText::isShadowEnabled() const { return label_->isShadowEnabled(); }
engine::Size SmartText::getShadowOffset() const { return label_->getShadowOffset(); }
float SmartText::getShadowBlurRadius() const { return label_->getShadowBlurRadius(); }
engine::Color4B SmartText::getShadowColor() const { return label_->getShadowColor(); }
float SmartText::getOutlineSize() const { return label_->getOutlineSize(); }
engine::LabelEffect SmartText::getLabelEffectType() const { return label_->getLabelEffectType(); }
engine::Color4B SmartText::getEffectColor() const { return label_->getEffectColor(); }

// --- touch scale ---------------------------------------------------------------------------------

void SmartText::setTouchScaleChangeEnabled(bool enabled) {
    // Repeating the current state changes nothing, so a second enable during a press cannot store
    // the enlarged scale as the normal one.
    if (enabled == touchScaleEnabled_) return;
    touchScaleEnabled_ = enabled;
    if (enabled) {
        normalScaleX_ = label_->getScaleX();
        normalScaleY_ = label_->getScaleY();
    }
    Widget::setTouchScaleChangeEnabled(enabled);
}

bool SmartText::isTouchScaleChangeEnabled() const { return touchScaleEnabled_; }

// A fixed offset is added to the stored normal scale: 1 becomes 1.5 and 2 becomes 2.5. Working
// from the stored scale keeps repeated presses from adding up. Only the label is scaled here; the
// widget's content size is not touched.
void SmartText::onPressStateChangedToPressed() {
    if (!touchScaleEnabled_) return;
    label_->setScaleX(normalScaleX_ + onSelectedScaleOffset_);
    label_->setScaleY(normalScaleY_ + onSelectedScaleOffset_);
}

void SmartText::onPressStateChangedToNormal() {
    if (!touchScaleEnabled_) return;
    label_->setScaleX(normalScaleX_);
    label_->setScaleY(normalScaleY_);
}

// --- cloning -------------------------------------------------------------------------------------

engine::Widget* SmartText::createCloneInstance() const { return SmartText::create(); }

void SmartText::copySpecialProperties(const engine::Widget* model) {
    auto* text = dynamic_cast<const SmartText*>(model);
    if (!text) return;
    setFontName(text->fontName_);
    setFontSize(text->fontSize_);
    setTextAreaSize(text->getTextAreaSize());
    setTextHorizontalAlignment(text->getTextHorizontalAlignment());
    setTextVerticalAlignment(text->getTextVerticalAlignment());
    label_->setLineSpacing(text->label_->getLineSpacing());
    label_->setTextColor(text->label_->getTextColor());
    // The colours go over before setString, which applies them to the new letters.
    tagColors_ = text->tagColors_;
    hasBaseColor_ = text->hasBaseColor_;
    baseColor_ = text->baseColor_;
    // Cleared so that the comparison with sourceText_ does not make setString skip a text this
    // widget already held.
    sourceText_.clear();
    setString(text->sourceText_);
    // The spans come over as they are (setString above has rebuilt the same ones from the
    // same text; a text set straight on the label has none to rebuild).
    spans_ = text->spans_;
    owner_ = text->owner_;
    setTouchScaleChangeEnabled(text->touchScaleEnabled_);
    // Written after the switch, because enabling it stores this label's current scale as the
    // normal one.
    normalScaleX_ = text->normalScaleX_;
    normalScaleY_ = text->normalScaleY_;
}
