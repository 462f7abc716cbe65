/*
 * Turns UTF-8 text into one texture with SDL_ttf and draws it as a single quad, or as a sprite per
 * character once a letter has been asked for. Changes that affect measurements go through
 * relayout, which fills layout_, renderedSize_ and the content size; changes of colour only mark
 * the raster dirty. The pixels are made lazily by rasterize, when the label is drawn, its texture
 * is fetched or its letters are updated. Layout and raster coordinates run down from the top of
 * the content box and are flipped to y-up wherever they meet nodes or vertices.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/LineBreak.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// --- characters ------------------------------------------------------------------------------

// Malformed bytes become U+FFFD, one per byte, so the text keeps its length in view.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte says how many continuation bytes follow, and each adds six bits. E2 82 AC
        // gives extra 2 and cp 2, then 0x82, then 0x20AC, the euro sign.
        size_t extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        }
        // A stray continuation byte, or a lead of 0xF8 and up, matches none of the patterns above
        // and leaves extra at 0.
        bool valid = extra > 0;
        for (size_t k = 1; valid && k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Only the lead is skipped, so the bytes after it are examined again on their own: a text
        // cut off after E2 82 ends in two U+FFFD.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Characters that count towards a line's width and are rendered. Spaces and line ends still have a
// place in the layout, but neither.
bool hasInk(char32_t c) { return c != U'\n' && c != U'\r' && !isSpace(c); }

// --- character pictures ----------------------------------------------------------------------

struct CharacterPicture {
    std::string file;
    // An em here is the pixel size the label ends up rendered at, so a picture shrinks along with
    // text under Overflow::Shrink.
    float heightInEm = 1;
    float advanceInEm = 0;  // 0: the character's own advance
};

// One table shared by all labels. Changing it does not touch labels that exist; their advances and
// picture sprites follow at their next relayout.
std::map<char32_t, CharacterPicture>& characterPictures() {
    static std::map<char32_t, CharacterPicture> pictures;
    return pictures;
}

// The pointer leads into the map and holds until that character's entry is erased; adding other
// entries does not move it. The test for an empty table spares the lookup for each character when
// no pictures are set.
const CharacterPicture* pictureOf(char32_t c) {
    const auto& pictures = characterPictures();
    if (pictures.empty()) return nullptr;
    const auto it = pictures.find(c);
    return it == pictures.end() ? nullptr : &it->second;
}

// --- compositing -----------------------------------------------------------------------------

struct Canvas {
    // Four bytes a pixel in the order red, green, blue, alpha, top row first, with colours not
    // multiplied by alpha.
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Lays the coverage of a rendered glyph over the canvas in one colour ("over", straight alpha).
void compose(Canvas& canvas, SDL_Surface* glyph, int originX, int originY, Color4B color) {
    // Only the glyph's alpha is read, as 32-bit pixels, so other formats are converted to a copy
    // first. The caller keeps ownership of the glyph; just the copy is freed at the end.
    SDL_Surface* surface = glyph;
    if (glyph->format->BytesPerPixel != 4) {
        surface = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!surface) return;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const Uint32 mask = surface->format->Amask;
    const int shift = surface->format->Ashift;
    for (int y = 0; y < surface->h; ++y) {
        int cy = originY + y;
        if (cy < 0 || cy >= canvas.height) continue;
        // The pitch is in bytes and may exceed width × 4, so the row is found through a byte
        // pointer before it is read as pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            int cx = originX + x;
            if (cx < 0 || cx >= canvas.width) continue;
            // A surface without an alpha channel counts as fully covered.
            Uint32 coverage = mask ? (row[x] & mask) >> shift : 255;
            if (coverage == 0) continue;
            // Both factors run from 0 to 255, hence the division by 255 twice: coverage 128 with
            // an opaque colour gives about 0.5.
            float sa = static_cast<float>(coverage) * color.a / (255.0f * 255.0f);
            uint8_t* d = &canvas.pixels[(static_cast<size_t>(cy) * static_cast<size_t>(canvas.width) +
                                         static_cast<size_t>(cx)) * 4];
            float da = d[3] / 255.0f;
            // With straight alpha the mixed colour must be divided by the resulting alpha. On an
            // empty pixel with sa 0.5, outA is 0.5 and the colour comes out as src × 0.5 / 0.5, so
            // soft edges keep the full colour instead of darkening.
            float outA = sa + da * (1 - sa);
            if (outA <= 0) continue;
            const float src[3] = {static_cast<float>(color.r), static_cast<float>(color.g),
                                  static_cast<float>(color.b)};
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(std::lround((src[k] * sa + d[k] * da * (1 - sa)) / outA));
            d[3] = static_cast<uint8_t>(std::lround(outA * 255));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (surface != glyph) SDL_FreeSurface(surface);
}

// Null when the face cannot be opened at this size. Labels neither close these fonts nor store
// them: each layout and each raster asks again, since the registry trims its open fonts in
// between.
TTF_Font* openFace(const FontFace& face, int size) {
    return static_cast<TTF_Font*>(FontRegistry::getInstance()->openFont(face, size));
}

}  // namespace

// --- creation --------------------------------------------------------------------------------

Label* Label::create() { return createAutoreleased<Label>(); }

// The fields are set directly rather than through the setters, so the text is laid out once, with
// everything in place, and not once per property.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    label->fontName_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->text_ = text;
    label->chars_ = decodeUtf8(text);
    label->relayout();
    return label;
}

// System font names take the same path as files; the registry's resolve, called in layoutAt, turns
// either into a face.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Gives back the references the label took itself, apart from those its child list holds. Entries
// of letters_ are null for line breaks, while pictures_ holds no nulls.
Label::~Label() {
    for (Sprite* letter : letters_)
        if (letter) letter->release();
    for (Sprite* picture : pictures_) picture->release();
    if (texture_) texture_->release();
}

// --- text and font ---------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    chars_ = decodeUtf8(text);
    relayout();
    // With letters active, relayout has already refreshed them but kept their tints. This second
    // pass puts colour, opacity and visibility back to the defaults, as the sprites now stand for
    // other characters.
    if (lettersActive_) updateLetters(true);
}

void Label::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

// Colour changes no measurement, so the layout stays and only the pixels are made again.
void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    rasterDirty_ = true;
    if (lettersActive_) updateLetters(false);
}

// --- box and layout --------------------------------------------------------------------------

void Label::setDimensions(float width, float height) {
    // Clamped before the comparison, so a negative size equals 0, which means no limit in that
    // direction.
    Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (size == dimensions_) return;
    dimensions_ = size;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    relayout();
}

// Zero, or anything below it, goes back to the font's own height.
void Label::setLineHeight(float height) {
    if (height == lineHeight_) return;
    lineHeight_ = std::max(0.0f, height);
    relayout();
}

float Label::getLineHeight() const { return lineHeight_ > 0 ? lineHeight_ : layout_.lineHeight; }

// Takes effect only while wrapping is on. At 0 the lines wrap at the width of the box instead.
void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::enableWrap(bool enable) {
    if (enable == wrap_) return;
    wrap_ = enable;
    relayout();
}

// Shrink makes relayout search for a smaller font size, ResizeHeight lets the height follow the
// text and ignores the box's, and Clamp and Shrink both make rasterize cut the pixels to the box.
void Label::setOverflow(Overflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    relayout();
}

// Room on every side for ink outside the glyphs. An outline takes precedence over a glow, and the
// 2 has to match the width of the glow pass in rasterize. A shadow adds nothing here, which is why
// enableShadow needs no relayout.
int Label::margin() const { return outline_ ? outlineWidth_ : glow_ ? 2 : 0; }

// Measures the text at one pixel size without changing the label, so that relayout can try several
// sizes. The result has ok false when no font opens; the left and top of the lines are left for
// relayout to fill in.
Label::Layout Label::layoutAt(int pixelSize) const {
    Layout layout;
    FontRegistry* registry = FontRegistry::getInstance();
    FontFace face = registry->resolve(fontName_);
    // The whole face a shipped font was cut from, or the engine's fallback font.
    const FontFace full = registry->fullFaceFor(fontName_);
    TTF_Font* font = openFace(face, pixelSize);
    TTF_Font* fallback = nullptr;
    // Each substitute is tried only while no font is open, and one equal to the face that just
    // failed is skipped.
    for (const FontFace& instead : {full, registry->getFallback()}) {
        if (font || face == instead) continue;
        face = instead;
        font = openFace(face, pixelSize);
    }
    if (!font) {
        logOnce("no font for labels", "no font can be opened for labels");
        return layout;
    }
    // Glyphs the chosen font lacks (a kana in a Latin font, a character a cut font was not cut
    // for) come from the full face, opened only when one is met: a whole CJK face costs
    // megabytes per size.
    const bool canFallBack = !(face == full);

    layout.ok = true;
    layout.ascent = static_cast<float>(TTF_FontAscent(font));
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    layout.lineHeight = lineHeight_ > 0 ? lineHeight_ : fontHeight;
    // The distance from one line's top to the next. With a line height of 30 and a spacing of 4
    // the step is 34, and three lines are 2 × 34 + 30 = 98 high: no spacing follows the last line.
    layout.step = layout.lineHeight + lineSpacing_;
    float wrapWidth = 0;
    if (wrap_) wrapWidth = maxLineWidth_ > 0 ? maxLineWidth_ : dimensions_.width;
    // The margin is taken off both sides: a width of 200 with an outline of 3 leaves 194. The
    // floor of 1 keeps a very narrow box from reaching 0, the value that stands for no wrapping.
    if (wrapWidth > 0) wrapWidth = std::max(1.0f, wrapWidth - 2.0f * static_cast<float>(margin()));

    // Each character is measured first; the breaker then decides the lines.
    const size_t n = chars_.size();
    // One glyph for each character, line breaks included, so the same index works for chars_,
    // glyphs and letters_.
    layout.glyphs.resize(n);
    std::vector<float> advances(n, 0.0f);
    // Zero means there is no neighbour to kern with, at the start of the text and after a line
    // break.
    char32_t previous = 0;
    bool previousFallback = false;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = chars_[i];
        Glyph& g = layout.glyphs[i];
        g.ch = c;
        if (c == U'\n') {
            previous = 0;
            continue;
        }
        TTF_Font* used = font;
        // A tab is measured as a single space.
        char32_t measured = isSpace(c) ? U' ' : c;
        const bool lacking = canFallBack && !TTF_GlyphIsProvided32(font, measured);
        if (lacking && !fallback) fallback = openFace(full, pixelSize);
        // A character that the full face lacks as well stays with the chosen font.
        if (lacking && fallback && TTF_GlyphIsProvided32(fallback, measured)) {
            used = fallback;
            g.fallbackFont = true;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(measured));
            // The key holds the font's name and not the character, so a font is reported once,
            // with the first character it lacked.
            logOnce("font fallback:" + fontName_, fontName_ + " lacks characters such as " + code +
                                                      "; they are drawn with " + full.path);
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (c != U'\r') TTF_GlyphMetrics32(used, measured, &minx, &maxx, &miny, &maxy, &advance);
        float width = static_cast<float>(advance);
        // Kerning pairs exist only within one font, so a character next to one from the other face
        // gets none.
        if (previous && previousFallback == g.fallbackFont)
            width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(used, previous, measured));
        // A pictured character takes the room of its picture rather than of its glyph.
        if (const CharacterPicture* picture = pictureOf(c); picture && picture->advanceInEm > 0)
            width = picture->advanceInEm * static_cast<float>(pixelSize);
        g.advance = width;
        advances[i] = width;
        previous = measured;
        previousFallback = g.fallbackFont;
    }
    // The breaker works from characters and advances alone and returns a line and an x for each
    // character.
    const LineBreaks breaks = breakLines(chars_, advances, wrapWidth);
    for (size_t i = 0; i < n; ++i) {
        layout.glyphs[i].line = breaks.line[i];
        layout.glyphs[i].x = breaks.x[i];
    }
    // A forced break makes fits refuse the layout, so under Shrink a smaller size is tried first.
    layout.brokeWord = breaks.forced;

    const int lineCount = breaks.lines;
    layout.lines.assign(static_cast<size_t>(lineCount), Line{});
    for (const Glyph& g : layout.glyphs) {
        // Trailing spaces must not push centred or right-aligned text aside: for "ab " with b at x
        // 10 and 10 wide, the width is 20 whatever the space takes.
        if (!hasInk(g.ch)) continue;
        Line& l = layout.lines[static_cast<size_t>(g.line)];
        l.width = std::max(l.width, g.x + g.advance);
    }
    for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
    layout.height = lineCount == 0 ? 0 : static_cast<float>(lineCount - 1) * layout.step + layout.lineHeight;
    return layout;
}

// Encodes the laid-out characters as UTF-8 again, one string per line, wrapped lines included.
// Line breaks are dropped and blank lines stay as empty strings. U+00E9, for example, becomes C3
// A9.
std::vector<std::string> Label::getLineStrings() const {
    std::vector<std::string> lines(layout_.lines.size());
    for (size_t i = 0; i < chars_.size() && i < layout_.glyphs.size(); ++i) {
        const char32_t c = chars_[i];
        const auto k = static_cast<size_t>(layout_.glyphs[i].line);
        if (c == U'\n' || k >= lines.size()) continue;
        std::string& out = lines[k];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return lines;
}

// The index counts decoded characters, not bytes. The result is the character's layout cell, a
// full line high, in y-up node units: with a content height of 100, a line top of 10 and a line
// height of 30, the cell's bottom is at 60. Line breaks and indices out of range give an empty
// rect.
Rect Label::getCharacterRect(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= layout_.glyphs.size()) return Rect();
    const Glyph& g = layout_.glyphs[static_cast<size_t>(index)];
    const auto k = static_cast<size_t>(g.line);
    if (g.ch == U'\n' || k >= layout_.lines.size()) return Rect();
    const Line& line = layout_.lines[k];
    const float h = getContentSize().height;
    return Rect(line.left + g.x, h - line.top - layout_.lineHeight, g.advance, layout_.lineHeight);
}

// Blank lines do not widen the bounds, but they do count for the height, which runs from the first
// line's top to the last one's bottom.
Rect Label::getTextBounds() const {
    if (layout_.lines.empty()) return Rect();
    float left = 1e9f, right = -1e9f;
    for (const Line& line : layout_.lines) {
        if (line.width <= 0) continue;
        left = std::min(left, line.left);
        right = std::max(right, line.left + line.width);
    }
    // No line had any ink, so the starting values were never replaced.
    if (right < left) return Rect();
    const float top = layout_.lines.front().top;
    const float bottom = layout_.lines.back().top + layout_.lineHeight;
    const float h = getContentSize().height;
    return Rect(left, h - bottom, right - left, bottom - top);
}

// A dimension of 0 sets no limit. Half a pixel of slack absorbs rounding: in a box 200 wide, with
// an outline of 2, a text width of 196.4 needs 200.4 and still fits.
bool Label::fits(const Layout& layout) const {
    const float m2 = 2.0f * static_cast<float>(margin());
    if (layout.brokeWord) return false;
    if (dimensions_.width > 0 && layout.width + m2 > dimensions_.width + 0.5f) return false;
    if (dimensions_.height > 0 && layout.height + m2 > dimensions_.height + 0.5f) return false;
    return true;
}

// Recomputes everything that depends on measurements. Fonts are trimmed first, while no font
// pointer is held here.
void Label::relayout() {
    FontRegistry::getInstance()->trimOpenFonts();
    // Fonts are opened at whole pixel sizes of at least 1, so 23.5 becomes 24.
    int size = std::max(1, static_cast<int>(std::lround(fontSize_)));
    Layout layout = layoutAt(size);
    const bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    if (overflow_ == Overflow::Shrink && boxed && layout.ok && !fits(layout)) {
        // The largest size that fits; size 1 when none does.
        int lo = 1, hi = size - 1, best = 1;
        Layout bestLayout;
        // A binary search, which relies on smaller sizes fitting whenever a larger one does. From
        // size 40, with 25 the largest that fits, it tries 20 (fits), 30, 25 (fits), 27 and 26,
        // and ends with best at 25. The layout of the best size is kept so it need not be measured
        // again.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Layout trial = layoutAt(mid);
            if (fits(trial)) {
                best = mid;
                bestLayout = std::move(trial);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        layout = bestLayout.ok ? std::move(bestLayout) : layoutAt(1);
    }
    layout_ = std::move(layout);
    // Must be set before placePictures, which scales by it; rasterize opens its fonts at this size
    // too.
    renderedSize_ = size;
    lineCount_ = static_cast<int>(layout_.lines.size());

    const float m = static_cast<float>(margin());
    // Without a box the label takes the size of its text plus margins: a width of 80.3 with an
    // outline of 2 gives 81 + 4 = 85.
    float width = dimensions_.width > 0 ? dimensions_.width : std::ceil(layout_.width) + 2 * m;
    float height = dimensions_.height > 0 && overflow_ != Overflow::ResizeHeight
                       ? dimensions_.height
                       : std::ceil(layout_.height) + 2 * m;
    setContentSize({width, height});

    // Centring needs no margin, being the same on both sides. Text higher than the box then gets a
    // negative top and sticks out equally above and below.
    float top = m;
    if (vAlignment_ == TextVAlignment::Center) top = (height - layout_.height) / 2;
    if (vAlignment_ == TextVAlignment::Bottom) top = height - m - layout_.height;
    for (size_t k = 0; k < layout_.lines.size(); ++k) {
        Line& line = layout_.lines[k];
        float left = m;
        if (hAlignment_ == TextHAlignment::Center) left = (width - line.width) / 2;
        if (hAlignment_ == TextHAlignment::Right) left = width - m - line.width;
        line.left = std::floor(left);
        line.top = std::floor(top + static_cast<float>(k) * layout_.step);
    }
    // Marked before the letters are updated, because updateLetters rasterizes only when this is
    // set and would otherwise cut up the old texture with the new layout.
    rasterDirty_ = true;
    if (lettersActive_) updateLetters(false);
    placePictures();
}

// --- character pictures ----------------------------------------------------------------------

void Label::setCharacterPicture(char32_t c, const std::string& pictureFile, float heightInEm, float advanceInEm) {
    // An empty file name gives the character back to the font.
    if (pictureFile.empty()) {
        characterPictures().erase(c);
        return;
    }
    characterPictures()[c] = {pictureFile, heightInEm, advanceInEm};
}

// Throws away the picture sprites and makes them anew from the current layout, so anything a
// caller changed on one is lost at the next relayout.
void Label::placePictures() {
    for (Sprite* picture : pictures_) {
        // A picture that was moved to another parent stays there; the label only gives up its own
        // reference.
        if (picture->getParent() == this) removeChild(picture, true);
        picture->release();
    }
    pictures_.clear();
    // Tested after the old sprites are gone, so emptying the table also clears the pictures of a
    // label at its next relayout.
    if (characterPictures().empty()) return;
    for (size_t i = 0; i < chars_.size(); ++i) {
        const CharacterPicture* wanted = pictureOf(chars_[i]);
        if (!wanted) continue;
        const Rect room = getCharacterRect(static_cast<int>(i));
        if (room.size.width <= 0) continue;
        Sprite* picture = Sprite::create(wanted->file);
        if (!picture) continue;
        const Size size = picture->getContentSize();
        // A height of 1.2 em at size 20 is 24 units, so a picture 48 high is scaled by 0.5.
        if (size.height > 0) picture->setScale(wanted->heightInEm * static_cast<float>(renderedSize_) / size.height);
        picture->setPosition(room.getMidX(), room.getMidY());
        picture->retain();
        addChild(picture, 1);
        pictures_.push_back(picture);
    }
}

// --- effects ---------------------------------------------------------------------------------

void Label::enableOutline(const Color4B& color, int width) {
    // A width of 0 or less keeps the current outline width, or takes 1 when there is none.
    int w = width > 0 ? width : (outlineWidth_ > 0 ? outlineWidth_ : 1);
    outlineColor_ = color;
    // With the same width the margin is unchanged, so the layout still holds and only the colour
    // has to be drawn again.
    if (outline_ && outlineWidth_ == w) {
        rasterDirty_ = true;
        if (lettersActive_) updateLetters(false);
        return;
    }
    outline_ = true;
    outlineWidth_ = w;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::max(0, blurRadius);
    rasterDirty_ = true;
    if (lettersActive_) updateLetters(false);
}

void Label::enableGlow(const Color4B& color) {
    glowColor_ = color;
    // The margin already allows for the glow, so a new colour needs only new pixels. Turning the
    // glow on may widen the margin and goes through relayout.
    if (glow_) {
        rasterDirty_ = true;
        if (lettersActive_) updateLetters(false);
        return;
    }
    glow_ = true;
    relayout();
}

void Label::disableEffect(LabelEffect effect) {
    bool all = effect == LabelEffect::All;
    if (all || effect == LabelEffect::Shadow) shadow_ = false;
    if (all || effect == LabelEffect::Outline) {
        // Clearing the width as well means that a later enableOutline without a width starts again
        // at 1.
        outline_ = false;
        outlineWidth_ = 0;
    }
    if (all || effect == LabelEffect::Glow) glow_ = false;
    relayout();
}

// Several effects can be on at once, but one is reported: the outline before the glow, the glow
// before the shadow. getEffectColor follows the same order, so the two agree.
LabelEffect Label::getLabelEffectType() const {
    if (outline_) return LabelEffect::Outline;
    if (glow_) return LabelEffect::Glow;
    if (shadow_) return LabelEffect::Shadow;
    return LabelEffect::Normal;
}

Color4B Label::getEffectColor() const {
    if (outline_) return outlineColor_;
    if (glow_) return glowColor_;
    if (shadow_) return shadowColor_;
    return {0, 0, 0, 0};
}

// --- drawing ---------------------------------------------------------------------------------

void Label::rasterize() {
    // Cleared before the early returns, so a label with no font or no text is not rasterized again
    // on every draw.
    rasterDirty_ = false;
    if (texture_) texture_->release();
    texture_ = nullptr;
    regionX_ = regionY_ = regionW_ = regionH_ = 0;
    if (!layout_.ok || layout_.lines.empty()) return;

    FontRegistry* registry = FontRegistry::getInstance();
    registry->trimOpenFonts();
    // The same faces as the layout chose.
    FontFace face = registry->resolve(fontName_);
    const FontFace full = registry->fullFaceFor(fontName_);
    TTF_Font* font = openFace(face, renderedSize_);
    // The order must stay that of layoutAt, or the glyphs would be drawn with another font than
    // the one their positions were measured with.
    if (!font) font = openFace(full, renderedSize_);
    if (!font) font = openFace(registry->getFallback(), renderedSize_);
    if (!font) return;
    const bool anyFallback = std::any_of(layout_.glyphs.begin(), layout_.glyphs.end(),
                                         [](const Glyph& g) { return g.fallbackFont; });
    TTF_Font* fallback = anyFallback ? openFace(full, renderedSize_) : nullptr;

    const int m = margin();
    const Size& content = getContentSize();
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    // Ink may reach past a glyph's advance (italic tails, wide fallback glyphs).
    const int pad = renderedSize_ / 6 + 1;
    float x0 = 1e9f, x1 = -1e9f;
    for (const Line& line : layout_.lines) {
        x0 = std::min(x0, line.left);
        x1 = std::max(x1, line.left + line.width);
    }
    float y0 = layout_.lines.front().top;
    // A line height set smaller than the font's must not cut off the bottom of the last line.
    float y1 = layout_.lines.back().top + std::max(layout_.lineHeight, fontHeight);
    x0 -= static_cast<float>(m + pad);
    x1 += static_cast<float>(m + pad);
    y0 -= static_cast<float>(m);
    y1 += static_cast<float>(m);
    int shadowX = 0, shadowY = 0;
    if (shadow_) {
        shadowX = static_cast<int>(std::lround(shadowOffset_.width));
        // Offsets are y-up while the raster runs down, hence the sign. The region grows only on
        // the side the shadow falls: an offset of (3, -4) adds 3 on the right and 4 at the bottom.
        shadowY = -static_cast<int>(std::lround(shadowOffset_.height));
        (shadowX > 0 ? x1 : x0) += static_cast<float>(shadowX);
        (shadowY > 0 ? y1 : y0) += static_cast<float>(shadowY);
    }
    if (overflow_ == Overflow::Clamp || overflow_ == Overflow::Shrink) {
        x0 = std::max(x0, 0.0f);
        y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, content.width);
        y1 = std::min(y1, content.height);
    }
    // Rounded outwards to whole pixels: from -1.5 to 20.2 gives an x of -2 and a width of 23. The
    // region may start at negative coordinates, outside the content box.
    regionX_ = static_cast<int>(std::floor(x0));
    regionY_ = static_cast<int>(std::floor(y0));
    regionW_ = static_cast<int>(std::ceil(x1)) - regionX_;
    regionH_ = static_cast<int>(std::ceil(y1)) - regionY_;
    if (regionW_ <= 0 || regionH_ <= 0) {
        regionW_ = regionH_ = 0;
        return;
    }

    Canvas canvas;
    canvas.width = regionW_;
    canvas.height = regionH_;
    canvas.pixels.assign(static_cast<size_t>(regionW_) * static_cast<size_t>(regionH_) * 4, 0);
    // The colour rendered here does not matter, since compose takes only the coverage and applies
    // the pass's own colour.
    const SDL_Color white{255, 255, 255, 255};
    // Draws the whole text once in one colour, grown by `outline` pixels and moved by dx, dy. The
    // registry's fonts are not this label's alone and an outline changes their metrics, so it is
    // set back to 0 at the end of each pass.
    auto pass = [&](int outline, Color4B color, int dx, int dy) {
        TTF_SetFontOutline(font, outline);
        if (fallback && fallback != font) TTF_SetFontOutline(fallback, outline);
        for (const Glyph& g : layout_.glyphs) {
            // Characters with a picture are left out; the sprites from placePictures stand in
            // their cells.
            if (!hasInk(g.ch) || pictureOf(g.ch)) continue;
            TTF_Font* used = g.fallbackFont && fallback ? fallback : font;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(used, g.ch, &minx, &maxx, &miny, &maxy, &advance);
            SDL_Surface* surface = TTF_RenderGlyph32_Blended(used, g.ch, white);
            if (!surface) continue;
            const Line& line = layout_.lines[static_cast<size_t>(g.line)];
            // A rendered glyph starts at its left bearing when that is negative, and an outlined
            // one a further outline width up and left.
            int x = static_cast<int>(line.left + g.x) - std::max(0, -minx) - outline + dx - regionX_;
            int y = static_cast<int>(line.top) - outline + dy - regionY_;
            compose(canvas, surface, x, y, color);
            SDL_FreeSurface(surface);
        }
        TTF_SetFontOutline(font, 0);
        if (fallback && fallback != font) TTF_SetFontOutline(fallback, 0);
    };
    // The passes go from back to front, each over the last. The shadow is as wide as the outline,
    // so it matches the outlined shape, and a glow is drawn only when there is no outline.
    if (shadow_) pass(outline_ ? outlineWidth_ : 0, shadowColor_, shadowX, shadowY);
    if (glow_ && !outline_) pass(2, glowColor_, 0, 0);
    if (outline_) pass(outlineWidth_, outlineColor_, 0, 0);
    pass(0, textColor_, 0, 0);

    texture_ = Texture::createWithPixels(regionW_, regionH_, std::move(canvas.pixels));
    // This reference is given back by the next rasterize or by the destructor.
    if (texture_) texture_->retain();
}

// May be null, when there is nothing to draw. The label keeps its own reference only until it is
// rasterized again, so callers should fetch the texture anew after a change.
Texture* Label::getTexture() {
    if (rasterDirty_) rasterize();
    return texture_;
}

// Brings the letter sprites in line with the current layout and texture. Existing sprites are
// reused by index, so pointers from getLetter and, without resetColours, the tints set on them
// survive a relayout.
void Label::updateLetters(bool resetColours) {
    if (rasterDirty_) rasterize();
    const size_t n = chars_.size();
    auto drop = [this](Sprite*& letter) {
        if (!letter) return;
        if (letter->getParent() == this) removeChild(letter, true);
        letter->release();
        letter = nullptr;
    };
    // Surplus letters are released before the resize, which would drop the bare pointers without
    // giving back their references.
    for (size_t i = n; i < letters_.size(); ++i) drop(letters_[i]);
    letters_.resize(n, nullptr);

    const float contentHeight = getContentSize().height;
    const std::vector<Glyph>& glyphs = layout_.glyphs;
    const std::vector<Line>& lines = layout_.lines;
    const int regionRight = regionX_ + regionW_, regionBottom = regionY_ + regionH_;
    // Letter cells cut the texture into pieces that do not overlap: lines meet halfway between
    // one line's bottom and the next one's top, letters at their pen positions.
    auto lineBoundary = [&](size_t k) {
        // The first and last lines reach to the edges of the region, so margins and shadow belong
        // to some letter. In between, a line with top 0 and height 30 followed by one with top 34
        // is cut at 32.
        if (k == 0) return regionY_;
        if (k >= lines.size()) return regionBottom;
        float mid = (lines[k - 1].top + layout_.lineHeight + lines[k].top) / 2;
        return std::clamp(static_cast<int>(std::floor(mid)), regionY_, regionBottom);
    };
    for (size_t i = 0; i < n; ++i) {
        if (chars_[i] == U'\n' || !layout_.ok || i >= glyphs.size()) {
            drop(letters_[i]);
            continue;
        }
        const Glyph& g = glyphs[i];
        const auto k = static_cast<size_t>(g.line);
        const Line& line = lines[k];
        // The outer letters of a line likewise take everything up to the region's edge, including
        // ink beyond the first or last pen position.
        bool firstInLine = i == 0 || glyphs[i - 1].line != g.line || chars_[i - 1] == U'\n';
        bool lastInLine = i + 1 >= n || glyphs[i + 1].line != g.line || chars_[i + 1] == U'\n';
        int left = firstInLine ? regionX_ : static_cast<int>(line.left + g.x);
        int right = lastInLine ? regionRight : static_cast<int>(line.left + glyphs[i + 1].x);
        int top = lineBoundary(k), bottom = lineBoundary(k + 1);
        // When the region was cut to the box, letters outside it end up with cells of no width
        // rather than with coordinates outside the texture.
        left = std::clamp(left, regionX_, regionRight);
        right = std::clamp(right, left, regionRight);
        Rect rect(static_cast<float>(left - regionX_), static_cast<float>(top - regionY_),
                  static_cast<float>(right - left), static_cast<float>(std::max(0, bottom - top)));

        Sprite*& letter = letters_[i];
        if (!letter) {
            letter = texture_ ? Sprite::createWithTexture(texture_, rect) : Sprite::create();
            letter->retain();
        } else {
            letter->setTexture(texture_);
            letter->setTextureRect(rect);
        }
        if (!texture_) letter->setTextureRect(Rect());
        // A letter that a caller has put under another node is not taken back.
        if (!letter->getParent()) addChild(letter);
        // The position is the centre of the cell, flipped to y-up: with a content height of 40, a
        // top of 2 and a cell height of 30, y is 40 - 17 = 23.
        letter->setPosition(static_cast<float>(left) + rect.size.width / 2,
                            contentHeight - (static_cast<float>(top) + rect.size.height / 2));
        if (resetColours) {
            letter->setColor(Color3B::white());
            letter->setOpacity(255);
            letter->setVisible(true);
        }
    }
}

// The first valid call switches the label to letter sprites, and nothing here switches it back;
// from then on draw leaves the text to the children. Line breaks have no sprite and give null.
Sprite* Label::getLetter(int index) {
    if (index < 0 || static_cast<size_t>(index) >= chars_.size()) return nullptr;
    if (!lettersActive_) {
        lettersActive_ = true;
        updateLetters(true);
    }
    return letters_[static_cast<size_t>(index)];
}

void Label::draw(RenderContext& context, const AffineTransform& world) {
    if (lettersActive_) {
        // The letters draw the text; they must see the current texture.
        if (rasterDirty_) updateLetters(false);
        return;
    }
    if (!context.list || getDisplayedOpacity() == 0) return;
    if (rasterDirty_) rasterize();
    if (!texture_) return;
    const float h = getContentSize().height;
    const float left = static_cast<float>(regionX_), right = static_cast<float>(regionX_ + regionW_);
    const float bottom = h - static_cast<float>(regionY_ + regionH_), top = h - static_cast<float>(regionY_);
    // The text and effect colours are already in the pixels. The vertices carry only the node's
    // displayed colour and opacity, so fading or tinting a label needs no new raster.
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // The region is flipped to y-up here while the texture has its top row first, so the bottom
    // corners take v = 1.
    const Vertex quad[4] = {{world.apply({left, bottom}), 0, 1, color},
                            {world.apply({right, bottom}), 1, 1, color},
                            {world.apply({left, top}), 0, 0, color},
                            {world.apply({right, top}), 1, 0, color}};
    context.list->addQuad(texture_, quad);
}

}  // namespace engine
