// A text label drawn with a TrueType font. The text is laid out at once when it or an option
// changes (so the content size is right straight away) and drawn into one texture when it is
// next shown; nothing is rendered per frame. Letters can be reached one by one as sprites over
// that texture, to colour marked runs. A character given a picture (a currency sign drawn as
// its coin) shows that picture in its place, in every label, wherever the layout puts it.
//
// Sections: creation · text and font · box and layout · effects · letters · character
// pictures · drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What happens to text that does not fit the box: None lets it run over, Clamp cuts it at
// the box, Shrink makes the font smaller until it fits, ResizeHeight grows the box's height.
enum class Overflow { None, Clamp, Shrink, ResizeHeight };

enum class LabelEffect { Normal, Outline, Shadow, Glow, All };

class Label : public Node {
public:
    // --- creation ----------------------------------------------------------------------------
    static Label* create();
    // A font file that does not exist falls back to the installed font (see FontRegistry).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;

    // --- text and font -----------------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters, line breaks included.
    int getStringLength() const { return static_cast<int>(chars_.size()); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // The size the text is drawn at (smaller than the font size once shrunk to fit).
    float getRenderingFontSize() const { return static_cast<float>(renderedSize_); }
    void setSystemFontName(const std::string& name) { setFontName(name); }
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return fontSize_; }
    // The colour the glyphs are drawn in; the node colour and each letter's colour tint it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    // --- box and layout ----------------------------------------------------------------------
    // A zero width or height follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Extra space between lines (negative packs them closer).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }
    // The height of a line; 0 means the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;
    // True when a line height was set (rather than the font's own being used).
    bool hasOwnLineHeight() const { return lineHeight_ > 0; }
    // Lines wrap at this width (0: the box's width): Latin text at spaces, Japanese and Chinese
    // between any two characters, keeping their punctuation rules (see LineBreak.h).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return wrap_; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    int getStringNumLines() const { return lineCount_; }
    // The text of each line as laid out, without the line breaks between them.
    std::vector<std::string> getLineStrings() const;
    // Some line had to break where no rule allows it (a word wider than the line).
    bool hasForcedBreak() const { return layout_.brokeWord; }
    // Where the laid-out lines stand in the label's own space (y up), which a box wider or
    // taller than its text does not show.
    Rect getTextBounds() const;
    // The room of one character in the label's own space (y up): its advance across, its
    // line's height up and down. Empty for a line break or an index past the text.
    Rect getCharacterRect(int index) const;

    // --- effects -----------------------------------------------------------------------------
    void enableOutline(const Color4B& color, int width = -1);
    // The offset is in design units, y up. The blur is kept but drawn sharp.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    // Drawn as a soft-coloured outline two units wide.
    void enableGlow(const Color4B& color);
    void disableEffect() { disableEffect(LabelEffect::All); }
    void disableEffect(LabelEffect effect);
    LabelEffect getLabelEffectType() const;
    Color4B getEffectColor() const;
    bool isShadowEnabled() const { return shadow_; }
    Size getShadowOffset() const { return shadowOffset_; }
    float getShadowBlurRadius() const { return static_cast<float>(shadowBlur_); }
    Color4B getShadowColor() const { return shadowColor_; }
    float getOutlineSize() const { return outline_ ? static_cast<float>(outlineWidth_) : -1.0f; }
    // Each effect on its own, for code that copies a label's look.
    bool isOutlineEnabled() const { return outline_; }
    Color4B getOutlineColor() const { return outlineColor_; }
    bool isGlowEnabled() const { return glow_; }
    Color4B getGlowColor() const { return glowColor_; }

    // --- letters -----------------------------------------------------------------------------
    // The letter at a character index, or null for a line break or an index past the text.
    // Once a letter was asked for, the label draws through its letters.
    Sprite* getLetter(int index);

    // --- character pictures ----------------------------------------------------------------
    // From now on every label draws the picture file in place of `c`, `heightInEm` font sizes
    // tall, centred in the character's room; the character itself is not drawn. The room is
    // `advanceInEm` font sizes across (the glyph's own advance when 0), so that a picture
    // narrower than the glyph leaves no gap beside it. An empty file name takes the picture
    // away again. Labels laid out before a change keep their layout until their next text.
    // Main thread only.
    static void setCharacterPicture(char32_t c, const std::string& pictureFile, float heightInEm,
                                    float advanceInEm = 0);
    // The pictures this label shows now, one per pictured character of its text.
    const std::vector<Sprite*>& getCharacterPictures() const { return pictures_; }

    // --- drawing -----------------------------------------------------------------------------
    // The rendered text (rendered now if it is stale); null for an empty label.
    Texture* getTexture();
    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

protected:
    ~Label() override;

private:
    struct Glyph {
        char32_t ch = 0;
        int line = 0;
        float x = 0, advance = 0;  // pen position in its line and width, in pixels
        bool fallbackFont = false;
    };
    struct Line {
        float left = 0, top = 0, width = 0;  // in the content box, y down
    };
    struct Layout {
        std::vector<Glyph> glyphs;
        std::vector<Line> lines;
        float width = 0, height = 0;
        float lineHeight = 0, step = 0, ascent = 0;
        bool brokeWord = false;
        bool ok = false;
    };

    Layout layoutAt(int pixelSize) const;
    bool fits(const Layout& layout) const;
    void relayout();
    void rasterize();
    void updateLetters(bool resetColours);
    void placePictures();
    int margin() const;

    std::string text_;
    std::u32string chars_;
    std::string fontName_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    float lineSpacing_ = 0, lineHeight_ = 0, maxLineWidth_ = 0;
    bool wrap_ = true;
    Overflow overflow_ = Overflow::None;

    bool outline_ = false;
    int outlineWidth_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    bool shadow_ = false;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    Color4B shadowColor_{0, 0, 0, 255};
    bool glow_ = false;
    Color4B glowColor_{0, 0, 0, 255};

    // The layout in use and where its texture sits in the content box (pixels, y down).
    Layout layout_;
    int renderedSize_ = 0;
    int lineCount_ = 0;
    int regionX_ = 0, regionY_ = 0, regionW_ = 0, regionH_ = 0;
    Texture* texture_ = nullptr;  // retained
    bool rasterDirty_ = true;

    std::vector<Sprite*> letters_;  // retained; null for line breaks
    bool lettersActive_ = false;
    std::vector<Sprite*> pictures_;  // children, retained
};

}  // namespace engine
