/*
 * Turns UTF-8 text into trimmed, outlined images through SDL_ttf. initFonts must succeed before
 * any rendering; fonts are then opened on first use and kept in a shared map until closeFonts. The
 * mutex covers the map and the font drawing, while trimming, colouring and outlining work on a
 * local image after it is released.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace assetgen {

namespace {

constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLabel = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::mutex gFontMutex;
std::map<std::tuple<int, bool, int>, TTF_Font*> gFonts;

// Face index inside the collection: 0 Japanese, 2 Simplified, 3 Traditional Chinese.
int faceIndex(Script s) {
    switch (s) {
        case Script::Traditional: return 3;
        case Script::Simplified: return 2;
        default: return 0;
    }
}

// The caller must hold gFontMutex. A failed open is cached as null too, so the same key is not
// tried again until closeFonts clears the map.
TTF_Font* font(Script s, bool bold, int size) {
    auto key = std::make_tuple(int(s), bold, size);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    TTF_Font* f = s == Script::Label ? TTF_OpenFont(kLabel, size)
                                     : TTF_OpenFontIndex(bold ? kBold : kRegular, size, faceIndex(s));
    if (f) TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
    gFonts[key] = f;
    return f;
}

}  // namespace

bool initFonts() { return TTF_Init() == 0; }

void closeFonts() {
    std::lock_guard<std::mutex> lock(gFontMutex);
    for (auto& [key, f] : gFonts)
        if (f) TTF_CloseFont(f);
    // Clearing keeps a later lookup from returning a closed font.
    gFonts.clear();
    TTF_Quit();
}

Image renderText(std::string_view utf8, Script script, int size, const TextStyle& style) {
    std::string text(utf8);
    Image coverage;
    {
        std::lock_guard<std::mutex> lock(gFontMutex);
        TTF_Font* f = font(script, style.bold, size);
        if (!f || text.empty()) return {};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return {};
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return {};
        coverage = Image(c->w, c->h);
        for (int y = 0; y < c->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
            // RGBA32 fixes the byte order as R, G, B, A on every platform, so byte 3 is the
            // coverage.
            for (int x = 0; x < c->w; ++x) coverage.set(x, y, Color{255, 255, 255, row[x * 4 + 3]});
        }
        SDL_FreeSurface(c);
    }
    // Trim the font's line box to the drawn pixels, then pad for the outline.
    int bx, by, bw, bh;
    if (!coverage.opaqueBounds(bx, by, bw, bh)) return {};
    if (style.fullLineHeight) {
        by = 0;
        bh = coverage.height();
    }
    int pad = style.outlineWidth;
    // With outlineWidth 2, drawn bounds of 20 by 10 give a 24 by 14 image.
    Image out(bw + 2 * pad, bh + 2 * pad);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            uint8_t a = coverage.at(bx + x, by + y).a;
            if (style.crisp) {
                // Coverage 109 is dropped and 110 gets the full fill colour.
                if (a >= 110) out.set(x + pad, y + pad, style.fill);
            } else if (a) {
                out.set(x + pad, y + pad, faded(style.fill, a / 255.0f));
            }
        }
    for (int i = 0; i < style.outlineWidth; ++i) out.outline(style.outline, i > 0);
    return out;
}

Image renderTextFitted(std::string_view utf8, Script script, int maxW, int maxH, int maxSize,
                       const TextStyle& style) {
    // Tries one size after another downwards; an empty rendering ends the search at once. If even
    // size 8 is too large, it is returned anyway and may exceed the box.
    for (int size = maxSize; size >= 8; --size) {
        Image img = renderText(utf8, script, size, style);
        if (img.empty()) return img;
        if (img.width() <= maxW && img.height() <= maxH) return img;
    }
    return renderText(utf8, script, 8, style);
}

}  // namespace assetgen
