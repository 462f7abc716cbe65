// SmartText: a text widget whose texts carry coloured spans. A span is written
//     {tag="blue"}100 Diamonds{/tag}
// and shown without its markers; setTextColor("blue", colour) then colours the letters of every
// "blue" span. Spans may nest: a letter takes the colour of the innermost span around it. A
// text with an opening marker that is never closed shows "ERROR", so a broken translation is
// plain to see.
//
// Sections: creation · text and spans · colours · font and layout · effects · touch scale ·
// cloning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

class SmartText : public engine::Widget {
public:
    enum class Type { System, TTF };

    struct Span {
        std::string tag;
        int start = 0, end = 0;  // character positions [start, end) in the shown text
        bool operator==(const Span&) const = default;
    };

    // --- creation ----------------------------------------------------------------------------
    static SmartText* create();
    static SmartText* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    // --- text and spans ----------------------------------------------------------------------
    // Shows `text` without its span markers and records the spans. A text that is not valid
    // UTF-8 is ignored, as is the text already shown.
    void setString(const std::string& text);
    // The text as shown (markers removed).
    const std::string& getString() const;
    // In characters.
    int getStringLength() const;
    const std::vector<Span>& getSpans() const { return spans_; }
    // The letter sprite at a character position, or null (a line break, or past the end).
    engine::Sprite* getLetter(int index);

    // --- colours -----------------------------------------------------------------------------
    // Without spans, the colour of the whole text; with spans, of every letter outside them.
    void setTextColor(const engine::Color4B& color);
    // The colour of the letters of every span named `tag`. Kept for later texts, so a text
    // replaced while the screen runs keeps its colours.
    void setTextColor(const std::string& tag, const engine::Color3B& color);
    const engine::Color4B& getTextColor() const;

    // --- font and layout ---------------------------------------------------------------------
    // A font file (or a font name the game maps to one) keeps the current size; any other name
    // is taken as a system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    Type getType() const { return type_; }
    void setTextAreaSize(const engine::Size& size);
    engine::Size getTextAreaSize() const;
    void setTextHorizontalAlignment(engine::TextHAlignment alignment);
    engine::TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(engine::TextVAlignment alignment);
    engine::TextVAlignment getTextVerticalAlignment() const;
    void setLineHeight(float height);
    float getLineHeight() const;
    engine::Label* getVirtualRenderer() const { return label_; }

    // --- effects -----------------------------------------------------------------------------
    void enableShadow(const engine::Color4B& color = engine::Color4B(0, 0, 0, 255),
                      const engine::Size& offset = engine::Size(2, -2), int blurRadius = 0);
    void enableOutline(const engine::Color4B& color, int size = 1);
    void enableGlow(const engine::Color4B& color);
    void disableEffect();
    void disableEffect(engine::LabelEffect effect);
    bool isShadowEnabled() const;
    engine::Size getShadowOffset() const;
    float getShadowBlurRadius() const;
    engine::Color4B getShadowColor() const;
    float getOutlineSize() const;
    engine::LabelEffect getLabelEffectType() const;
    engine::Color4B getEffectColor() const;

    std::string getDescription() const { return "SmartText"; }

    // --- touch scale -------------------------------------------------------------------------
    // While on, pressing grows the text by half its normal scale and releasing restores it.
    void setTouchScaleChangeEnabled(bool enabled) override;
    bool isTouchScaleChangeEnabled() const override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    engine::Widget* createCloneInstance() const override;
    void copySpecialProperties(const engine::Widget* model) override;

private:
    // Parses the markers out of `text`; false when a marker is left open.
    static bool parseSpans(const std::u32string& text, std::u32string& shown, std::vector<Span>& spans);
    void applyColors();
    void colorLetter(int index, const engine::Color3B& color, uint8_t opacity);
    void fitToLabel();

    engine::Label* label_ = nullptr;  // a child
    std::string fontName_ = "Thonburi";
    float fontSize_ = 10;
    Type type_ = Type::System;
    bool touchScaleEnabled_ = false;
    float onSelectedScaleOffset_ = 0.5f;
    float normalScaleX_ = 1.0f, normalScaleY_ = 1.0f;

    std::string sourceText_;
    std::vector<Span> spans_;
    // The span that decides each shown character's colour (-1: none).
    std::vector<int> owner_;
    std::map<std::string, engine::Color3B> tagColors_;
    bool hasBaseColor_ = false;
    engine::Color4B baseColor_{255, 255, 255, 255};
};
