// The standard text widget: a widget that owns one label and takes its size. It can be touched
// like any widget, grows while pressed when touch scaling is on (the label's normal scale plus
// half a unit on each axis, back to normal on release), and clones with its text, font, layout,
// colour and effects.
//
// The widget's content size is the label's, whatever changed the label (a setter here, or the
// label reached through getVirtualRenderer()), and the label sits centred in it.
//
// Sections: creation · text · font · layout · colour · effects · touch scale · cloning.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Text : public Widget {
public:
    // Whether the font name is a font file (or a name mapped to one) or a system font name.
    enum class Type { System, TTF };

    // How much a press grows the label on each axis while touch scaling is on.
    static constexpr float kPressedScaleOffset = 0.5f;
    static constexpr const char* kDefaultFontName = "Thonburi";
    static constexpr float kDefaultFontSize = 10;

    // --- creation ----------------------------------------------------------------------------
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text();
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    // --- text --------------------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const;
    // In characters, line breaks included.
    int getStringLength() const;
    // The letter at a character index, or null (a line break, or past the end).
    Sprite* getLetter(int index);

    // --- font --------------------------------------------------------------------------------
    // A font file, or a name the font registry maps to one, makes a TTF text; any other name
    // is a system font name. The size is kept either way.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    Type getType() const { return type_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // --- layout ------------------------------------------------------------------------------
    // A zero width or height follows the text.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void setLineSpacing(float spacing);
    float getLineSpacing() const;
    void setLineHeight(float height);
    float getLineHeight() const;
    // The label's own size: what the widget's content size follows.
    Size getAutoRenderSize() const;

    // --- colour ------------------------------------------------------------------------------
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;

    // --- effects -----------------------------------------------------------------------------
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void enableOutline(const Color4B& color, int size = 1);
    void enableGlow(const Color4B& color);
    void disableEffect() { disableEffect(LabelEffect::All); }
    void disableEffect(LabelEffect effect);
    bool isShadowEnabled() const;
    Size getShadowOffset() const;
    float getShadowBlurRadius() const;
    Color4B getShadowColor() const;
    float getOutlineSize() const;
    LabelEffect getLabelEffectType() const;
    Color4B getEffectColor() const;

    Label* getVirtualRenderer() const { return label_; }

    // --- touch scale -------------------------------------------------------------------------
    // Turning it on takes the label's scale at that moment as its normal scale.
    void setTouchScaleChangeEnabled(bool enabled) override;
    bool isTouchScaleChangeEnabled() const override { return touchScale_; }

    void visit(RenderContext& context, const AffineTransform& parentTransform,
               bool parentDirty) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onContentSizeChanged() override;

    // Takes the label's size and centres the label in it.
    void fitToLabel();

private:
    void setLabelScale(float x, float y);

    Label* label_ = nullptr;  // a child
    std::string fontName_ = kDefaultFontName;
    float fontSize_ = kDefaultFontSize;
    Type type_ = Type::System;
    bool touchScale_ = false;
    float normalScaleX_ = 1, normalScaleY_ = 1;
    bool fitting_ = false;
};

}  // namespace engine
