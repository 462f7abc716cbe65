/*
 * Turns catalogue entries into font files along one of two paths. For an entry with a system
 * source, the code gathers a set of code points from JSON texts and built-in strings, finds the
 * face by family name and lets HarfBuzz cut it. For an entry without one, a TrueType file is
 * assembled byte by byte from pixel glyphs. That second path depends on order: outlines fix the
 * glyph numbers and offsets which the other tables repeat, and the whole-file checksum can only be
 * patched in once all tables are laid out.
 */
#include "Fonts.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include <hb-ot.h>
#include <hb-subset.h>
#include <rapidjson/document.h>

#include <string_view>

#include "PixelFont.h"
#include "Sheets.h"
#include "core/FixedTexts.h"
#include "core/GameFonts.h"
#include "core/UnitWords.h"

namespace assetgen {

namespace {

constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Reads big-endian, the byte order of TrueType files; the caller must make sure that at + 3 is
// still inside the buffer.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
// Overwrites four bytes in place and never grows the buffer, so the field must already have been
// written as a placeholder.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Decodes by the lead byte, which tells how many continuation bytes follow. Example: E3 81 82 has
// two; 0xE3 & 0x0F is 3, then 3 << 6 | 1 is 0xC1, then 0xC1 << 6 | 2 is U+3042.
void addUtf8(std::string_view text, std::set<uint32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto c = uint8_t(text[i]);
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // Skips a single byte when it cannot start a character, or when the sequence would run
        // past the end of the text. For ASCII the limit is raised by one, so the last byte of the
        // text still counts.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (uint8_t(text[i + size_t(k)]) & 0x3Fu);
        out.insert(cp);
        i += size_t(extra) + 1;
    }
}

// Walks the whole JSON tree but takes only string values: object keys, numbers and booleans add
// nothing.
void addStrings(const rapidjson::Value& v, std::set<uint32_t>& out) {
    if (v.IsString()) addUtf8(std::string_view(v.GetString(), v.GetStringLength()), out);
    else if (v.IsArray())
        for (const auto& e : v.GetArray()) addStrings(e, out);
    else if (v.IsObject())
        for (const auto& m : v.GetObject()) addStrings(m.value, out);
}

// Strings are collected only after the whole file has parsed, so on failure the set is left as it
// was.
bool addJsonTexts(const std::string& path, std::set<uint32_t>& out) {
    std::string text;
    if (!readFile(path, text)) return false;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) return false;
    addStrings(doc, out);
    return true;
}

// The face of a collection whose family name (name id 1, English) is `family`.
int faceIndexOf(hb_blob_t* blob, const std::string& family) {
    const unsigned count = hb_face_count(blob);
    for (unsigned i = 0; i < count; ++i) {
        hb_face_t* face = hb_face_create(blob, i);
        char name[128];
        // The call takes the buffer size in this variable and writes the text length back to it,
        // so it must be reset for each face.
        unsigned length = sizeof name;
        hb_ot_name_get_utf8(face, HB_OT_NAME_ID_FONT_FAMILY, hb_language_from_string("en", -1), &length, name);
        hb_face_destroy(face);
        if (family == name) return int(i);
    }
    // No face carries exactly this name; subsetFace turns the value into an error message.
    return -1;
}

// The face cut to `characters`, as a standalone font file. Hinting and the layout tables stay
// (the subsetter's defaults), and the names, so the renderer sees the same face as before.
bool subsetFace(const std::string& source, const std::string& family, const std::set<uint32_t>* characters,
                std::vector<uint8_t>& out, std::string& error) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(source.c_str());
    if (!blob) {
        error = "cannot read " + source;
        return false;
    }
    const int index = faceIndexOf(blob, family);
    if (index < 0) {
        hb_blob_destroy(blob);
        error = source + " has no face of the family " + family;
        return false;
    }
    hb_face_t* face = hb_face_create(blob, unsigned(index));
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    bool ok = input != nullptr;
    if (ok) {
        // The set belongs to the subset input, so it is filled here but not destroyed separately.
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        if (characters) {
            for (uint32_t c : *characters) hb_set_add(unicodes, c);
        } else {
            // Without a character list, everything the face covers is requested, which keeps all
            // its characters.
            hb_face_collect_unicodes(face, unicodes);
        }
        hb_face_t* cut = hb_subset_or_fail(face, input);
        ok = cut != nullptr;
        if (ok) {
            hb_blob_t* bytes = hb_face_reference_blob(cut);
            unsigned length = 0;
            const char* data = hb_blob_get_data(bytes, &length);
            // The data pointer belongs to the blob, so the bytes are copied out before the blob is
            // released.
            out.assign(data, data + length);
            hb_blob_destroy(bytes);
            hb_face_destroy(cut);
        } else {
            error = "the subsetter refused " + family;
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return ok && !out.empty();
}

// ---- A TrueType font of the pixel glyphs ---------------------------------------------------

struct Bytes {
    // Writes big-endian values and keeps only the low bits of what it is given. Signed values
    // therefore go through int16_t and uint16_t first: -100 is stored as FF 9C.
    std::vector<uint8_t> b;
    void u8(uint32_t v) { b.push_back(uint8_t(v)); }
    void u16(uint32_t v) { u8(v >> 8); u8(v); }
    void u32(uint32_t v) { u16(v >> 16); u16(v & 0xffff); }
    void pad() { while (b.size() % 4) b.push_back(0); }
};

// TrueType table checksum: the sum of big-endian 32-bit words, wrapping on overflow. The zero
// padding goes on a copy, so the caller's table keeps its true length; 5 bytes are summed as two
// words.
uint32_t tableSum(const std::vector<uint8_t>& t) {
    std::vector<uint8_t> p = t;
    while (p.size() % 4) p.push_back(0);
    uint32_t sum = 0;
    for (size_t i = 0; i < p.size(); i += 4) sum += be32(p, i);
    return sum;
}

// Each lit pixel of the 5 x 7 glyphs is a square of 100 units; a glyph advances 600 units.
std::vector<uint8_t> pixelFont() {
    // The position here fixes the glyph number: character i becomes glyph i + 1, because glyph 0
    // is the missing-character box. The cmap below relies on the same rule.
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,-/!?:+% ";
    // 850 units to the em: at the floor counter's size of 34 every font pixel is 4 screen pixels.
    constexpr int kPx = 100, kAdvance = 600, kRows = 7, kDescent = 100, kAscent = 750, kEm = 850;
    struct Outline {
        std::vector<std::pair<int, int>> pts;  // four corners per lit pixel
    };
    std::vector<Outline> glyphs(1 + chars.size());
    // Glyph 0 (missing character): a hollow box.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 5; ++x)
            if (x == 0 || x == 4 || y == 0 || y == kRows - 1) {
                // Image rows run downwards and font units upwards, so rows are flipped: row 0
                // starts at y = 600 and row 6 sits on the baseline at 0.
                int x0 = x * kPx, y0 = (kRows - 1 - y) * kPx;
                glyphs[0].pts.insert(glyphs[0].pts.end(), {{x0, y0}, {x0, y0 + kPx}, {x0 + kPx, y0 + kPx}, {x0 + kPx, y0}});
            }
    for (size_t i = 0; i < chars.size(); ++i) {
        Image g = pixelGlyph(chars[i]);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (g.at(x, y).a) {
                    int x0 = x * kPx, y0 = (kRows - 1 - y) * kPx;
                    // Clockwise: the filled side on the right.
                    glyphs[i + 1].pts.insert(glyphs[i + 1].pts.end(), {{x0, y0}, {x0, y0 + kPx}, {x0 + kPx, y0 + kPx}, {x0 + kPx, y0}});
                }
    }
    uint16_t count = uint16_t(glyphs.size());
    Bytes glyf, loca;
    int maxPoints = 0, maxContours = 0;
    for (const Outline& o : glyphs) {
        // Records where each glyph starts. A glyph without lit pixels writes no data, so its
        // offset equals the next one, which is how TrueType marks an empty outline.
        loca.u32(uint32_t(glyf.b.size()));
        if (o.pts.empty()) continue;
        // Start values far outside the glyph's coordinates, so the first point replaces them all.
        int xMin = 1 << 20, yMin = 1 << 20, xMax = -xMin, yMax = -yMin;
        for (auto [x, y] : o.pts) {
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
        int contours = int(o.pts.size() / 4);
        maxPoints = std::max(maxPoints, int(o.pts.size()));
        maxContours = std::max(maxContours, contours);
        glyf.u16(uint32_t(contours));
        for (int v : {xMin, yMin, xMax, yMax}) glyf.u16(uint32_t(uint16_t(int16_t(v))));
        // Index of the last point of each contour: 3, 7, 11 and so on, since every square has four
        // points.
        for (int c = 0; c < contours; ++c) glyf.u16(uint32_t(c * 4 + 3));
        glyf.u16(0);  // no instructions
        for (size_t k = 0; k < o.pts.size(); ++k) glyf.u8(0x01);  // on-curve, 16-bit deltas
        // Coordinates are stored as differences from the previous point, carried on across
        // contours, with all x values before all y values. A first square at (200, 500) gives x
        // 200, 0, 100, 0 and y 500, 100, 0, -100.
        int last = 0;
        for (auto [x, y] : o.pts) glyf.u16(uint32_t(uint16_t(int16_t(x - last)))), last = x;
        last = 0;
        for (auto [x, y] : o.pts) glyf.u16(uint32_t(uint16_t(int16_t(y - last)))), last = y;
        glyf.pad();
    }
    // One offset more than there are glyphs, so the last glyph's length can be worked out too.
    loca.u32(uint32_t(glyf.b.size()));

    Bytes head;
    // The third word is the checksum adjustment. It must stay zero while the sums are taken and is
    // filled in at the very end.
    head.u32(0x00010000); head.u32(0x00010000); head.u32(0); head.u32(0x5F0F3CF5);
    head.u16(0x000B); head.u16(kEm);
    for (int i = 0; i < 4; ++i) head.u32(0);  // created, modified: fixed for the same bytes every run
    head.u16(0); head.u16(uint32_t(uint16_t(int16_t(-kDescent)))); head.u16(500); head.u16(kAscent);
    // The fourth value, 1, declares 32-bit glyph offsets and must agree with the u32 entries
    // written to loca.
    head.u16(1); head.u16(8); head.u16(2); head.u16(1); head.u16(0);
    Bytes hhea;
    hhea.u32(0x00010000); hhea.u16(kAscent); hhea.u16(uint32_t(uint16_t(int16_t(-kDescent)))); hhea.u16(0);
    hhea.u16(kAdvance); hhea.u16(0); hhea.u16(0); hhea.u16(500); hhea.u16(1); hhea.u16(0); hhea.u16(0);
    for (int i = 0; i < 4; ++i) hhea.u16(0);
    // The metrics count must equal the number of pairs written to hmtx below.
    hhea.u16(0); hhea.u16(count);
    Bytes maxp;
    maxp.u32(0x00010000); maxp.u16(count); maxp.u16(uint32_t(maxPoints)); maxp.u16(uint32_t(maxContours));
    maxp.u16(0); maxp.u16(0); maxp.u16(2);
    for (int i = 0; i < 8; ++i) maxp.u16(0);
    Bytes hmtx;
    for (uint16_t i = 0; i < count; ++i) {
        hmtx.u16(kAdvance);
        hmtx.u16(0);
    }
    // cmap: one segment per character (upper and lower case share a glyph), then the end mark.
    std::vector<std::pair<uint16_t, uint16_t>> map;  // code, glyph
    for (size_t i = 0; i < chars.size(); ++i) {
        map.push_back({uint16_t(uint8_t(chars[i])), uint16_t(i + 1)});
        if (chars[i] >= 'A' && chars[i] <= 'Z') map.push_back({uint16_t(chars[i] - 'A' + 'a'), uint16_t(i + 1)});
    }
    // Format 4 wants its segments in ascending code order, which the order of chars does not give.
    std::sort(map.begin(), map.end());
    uint16_t segs = uint16_t(map.size() + 1);
    Bytes sub;
    // The length covers 16 fixed bytes plus four 16-bit arrays of segs entries. The 46 characters
    // and 26 lower-case letters make 72 segments, 73 with the end mark, hence 600 bytes.
    sub.u16(4); sub.u16(uint32_t(16 + 8 * segs)); sub.u16(0);
    uint16_t pow2 = 1, log2 = 0;
    while (pow2 * 2 <= segs) pow2 = uint16_t(pow2 * 2), ++log2;
    // Binary search hints derived from the largest power of two not above segs: for 73 segments
    // that is 64, giving 146, 128, 6 and 18.
    sub.u16(uint32_t(segs * 2)); sub.u16(uint32_t(pow2 * 2)); sub.u16(log2); sub.u16(uint32_t(segs * 2 - pow2 * 2));
    // End codes come first, then a padding word, then start codes. Both arrays hold the same
    // values because each segment covers one character.
    for (auto [c, g] : map) sub.u16(c);
    sub.u16(0xFFFF);
    sub.u16(0);
    for (auto [c, g] : map) sub.u16(c);
    sub.u16(0xFFFF);
    // The delta is added to the code modulo 65536. 'A' is code 65 and glyph 11, so -54 is stored
    // as 65482, and 65 + 65482 wraps round to 11.
    for (auto [c, g] : map) sub.u16(uint16_t(g - c));
    // Sends the end mark 0xFFFF to glyph 0, as 0xFFFF + 1 wraps to zero.
    sub.u16(1);
    for (uint16_t i = 0; i < segs; ++i) sub.u16(0);
    Bytes cmap;
    cmap.u16(0); cmap.u16(1); cmap.u16(3); cmap.u16(1); cmap.u32(12);
    cmap.b.insert(cmap.b.end(), sub.b.begin(), sub.b.end());
    // name: family, style, full name, PostScript name (Windows, Unicode, US English).
    const std::pair<uint16_t, std::string> names[] = {
        {1, "Quenmoor Pixel"}, {2, "Bold"}, {4, "Quenmoor Pixel Bold"}, {6, "QuenmoorPixel-Bold"}};
    Bytes nameStrings, name;
    // The strings start after a 6-byte header and four 12-byte records; both fours must follow the
    // number of entries in names.
    name.u16(0); name.u16(4); name.u16(6 + 12 * 4);
    for (const auto& [id, text] : names) {
        name.u16(3); name.u16(1); name.u16(0x409); name.u16(id);
        // The offset is the string area's size before this text is appended, so the record has to
        // be written first. Lengths are in bytes, two per character.
        name.u16(uint32_t(text.size() * 2)); name.u16(uint32_t(nameStrings.b.size()));
        for (char c : text) nameStrings.u16(uint8_t(c));
    }
    name.b.insert(name.b.end(), nameStrings.b.begin(), nameStrings.b.end());
    Bytes post;
    post.u32(0x00030000); post.u32(0); post.u16(uint32_t(uint16_t(int16_t(-100)))); post.u16(50); post.u32(1);
    for (int i = 0; i < 4; ++i) post.u32(0);

    // Tables in tag order.
    const std::pair<const char*, const std::vector<uint8_t>*> tables[] = {
        {"cmap", &cmap.b}, {"glyf", &glyf.b}, {"head", &head.b}, {"hhea", &hhea.b}, {"hmtx", &hmtx.b},
        {"loca", &loca.b}, {"maxp", &maxp.b}, {"name", &name.b}, {"post", &post.b}};
    // Directory search hints for nine tables: the largest power of two is 8, so 8 * 16 and log2 3.
    // Adding or removing a table means changing these with it.
    uint16_t n = 9, sr = 8 * 16, es = 3;
    Bytes font;
    font.u32(0x00010000); font.u16(n); font.u16(sr); font.u16(es); font.u16(uint32_t(n * 16 - sr));
    // Table data begins right after the 12-byte header and nine 16-byte entries, at byte 156.
    uint32_t offset = 12 + 16 * n;
    size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        for (int i = 0; i < 4; ++i) font.u8(uint8_t(tag[i]));
        font.u32(tableSum(*data));
        font.u32(offset);
        font.u32(uint32_t(data->size()));
        if (std::string(tag) == "head") headAt = offset;
        // The directory holds the unpadded size, but offsets advance by the size rounded up to
        // four. The loop below must append in the same order with the same padding, or the offsets
        // no longer match.
        offset += uint32_t((data->size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        font.b.insert(font.b.end(), data->begin(), data->end());
        font.pad();
    }
    uint32_t total = 0;
    for (size_t i = 0; i < font.b.size(); i += 4) total += be32(font.b, i);
    // The adjustment sits 8 bytes into head. With the field still zero, the whole file is summed
    // and subtracted from the constant, so that the finished file sums to 0xB1B0AFBA.
    put32(font.b, headAt + 8, 0xB1B0AFBAu - total);
    return font.b;
}

}  // namespace

// An empty source selects the pixel font. An entry with a source but no languages is still cut
// from the system face, but gets no locale or quest texts.
const std::vector<FontFile>& fontCatalogue() {
    static const std::vector<FontFile> fonts = {
        {FONT_TEXT_REGULAR, kCjkRegular, "Noto Sans CJK JP", {"en", "ja"}},
        {FONT_TEXT_BOLD, kCjkBold, "Noto Sans CJK JP", {"en", "ja"}},
        {FONT_TEXT_CHINESE, kCjkRegular, "Noto Sans CJK TC", {"zh"}},
        {FONT_TEXT_SIMPLIFIED, kCjkRegular, "Noto Sans CJK SC", {"sh"}},
        {FONT_FLOOR_NUMBER, "", "", {}},
        {FONT_SKILL_TIMER, kCjkBold, "Noto Sans CJK JP", {}},
    };
    return fonts;
}

std::set<uint32_t> charactersFor(const FontFile& f, const std::string& sourceDir) {
    std::set<uint32_t> characters;
    for (uint32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    characters.insert(0x3000);  // the ideographic space
    for (std::string_view word : TRILLION_UNIT_NAME_ARRAY) addUtf8(word, characters);
    const bool textFace = !f.languages.empty();
    // A fixed text that names no font goes to all faces with languages; one that names a font goes
    // only to the face with that path.
    for (const FixedText& fixed : FIXED_TEXTS)
        if ((fixed.font == nullptr && textFace) || (fixed.font && f.path == fixed.font)) addUtf8(fixed.text, characters);
    for (const std::string& language : f.languages)
        addJsonTexts(sourceDir + "/assets/locale/localized_" + language + ".json", characters);
    if (textFace) addJsonTexts(sourceDir + "/assets/quest_data.json", characters);
    return characters;
}

bool writeFont(const FontFile& f, const std::string& outDir, const std::string& sourceDir, std::string& error) {
    std::vector<uint8_t> font;
    if (f.source.empty()) {
        font = pixelFont();
    } else {
        std::set<uint32_t> characters;
        if (!sourceDir.empty()) characters = charactersFor(f, sourceDir);
        // A null set asks for the whole face. An empty set would not mean the same, so the choice
        // depends on sourceDir and not on the set's size.
        if (!subsetFace(f.source, f.family, sourceDir.empty() ? nullptr : &characters, font, error)) return false;
    }
    if (!writeBytes(outDir + "/" + f.path, font)) {
        error = "cannot write " + f.path;
        return false;
    }
    return true;
}

}  // namespace assetgen
