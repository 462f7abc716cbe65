#include "Fonts.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "Sheets.h"

namespace assetgen {

namespace {

constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// Face order inside the Noto Sans CJK collections.
constexpr int kFaceJapanese = 0, kFaceTraditional = 3;

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t be16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A standalone font of one face of a collection: its table directory and tables, with the
// offsets rewritten and the whole-file checksum in 'head' recomputed.
bool extractFace(const std::vector<uint8_t>& ttc, int face, std::vector<uint8_t>& out, std::string& error) {
    if (ttc.size() < 16 || be32(ttc, 0) != 0x74746366u) {  // 'ttcf'
        error = "not a font collection";
        return false;
    }
    uint32_t count = be32(ttc, 8);
    if (face < 0 || uint32_t(face) >= count || 12 + 4 * size_t(count) > ttc.size()) {
        error = "no such face";
        return false;
    }
    size_t dir = be32(ttc, 12 + 4 * size_t(face));
    if (dir + 12 > ttc.size()) {
        error = "truncated";
        return false;
    }
    uint16_t tables = be16(ttc, dir + 4);
    if (dir + 12 + 16 * size_t(tables) > ttc.size()) {
        error = "truncated";
        return false;
    }
    size_t header = 12 + 16 * size_t(tables);
    out.assign(ttc.begin() + long(dir), ttc.begin() + long(dir + header));
    size_t headAt = 0;
    for (uint16_t t = 0; t < tables; ++t) {
        size_t rec = dir + 12 + 16 * size_t(t);
        uint32_t tag = be32(ttc, rec), off = be32(ttc, rec + 8), len = be32(ttc, rec + 12);
        if (size_t(off) + len > ttc.size()) {
            error = "table outside the file";
            return false;
        }
        while (out.size() % 4) out.push_back(0);
        put32(out, 12 + 16 * size_t(t) + 8, uint32_t(out.size()));
        if (tag == 0x68656164u) headAt = out.size();  // 'head'
        out.insert(out.end(), ttc.begin() + off, ttc.begin() + off + len);
    }
    while (out.size() % 4) out.push_back(0);
    if (headAt && headAt + 12 <= out.size()) {
        put32(out, headAt + 8, 0);
        uint32_t sum = 0;
        for (size_t i = 0; i < out.size(); i += 4) sum += be32(out, i);
        put32(out, headAt + 8, 0xB1B0AFBAu - sum);
    }
    return true;
}

}  // namespace

const std::vector<FontFile>& fontCatalogue() {
    static const std::vector<FontFile> fonts = {
        {"fonts/mgenplus-1cp-medium.ttf", kCjkRegular, kFaceJapanese},
        {"fonts/mgenplus-1cp-bold.ttf", kCjkBold, kFaceJapanese},
        {"fonts/SourceHanSansTC-Medium.otf", kCjkRegular, kFaceTraditional},
        {"fonts/PixelMplus10-Bold.ttf", kMonoBold, -1},
        {"fonts/HiraginoKakuGothicProNW6.otf", kCjkBold, kFaceJapanese},
    };
    return fonts;
}

bool writeFont(const FontFile& f, const std::string& outDir, std::string& error) {
    std::vector<uint8_t> src, font;
    if (!readFile(f.source, src)) {
        error = "cannot read " + f.source;
        return false;
    }
    if (f.face < 0) font = std::move(src);
    else if (!extractFace(src, f.face, font, error)) {
        error = f.source + ": " + error;
        return false;
    }
    if (!writeBytes(outDir + "/" + f.path, font)) {
        error = "cannot write " + f.path;
        return false;
    }
    return true;
}

}  // namespace assetgen
