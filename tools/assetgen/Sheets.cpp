/*
 * Packs painted frames into a sheet texture, describes the result as a property list, draws
 * labelled contact sheets and writes files. packFrames chooses the positions, and the PackedSheet
 * it fills goes to both composeSheet, which copies the pixels, and plistText, which writes the
 * same rectangles as text; the two outputs match only if they get the same PackedSheet. Its frames
 * must stay in name order, since composeSheet looks them up by binary search. The Catalogue
 * methods store painters for later and run none of them. The writing functions create parent
 * directories first and report failure by returning false.
 */
#include "Sheets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>

#include "Catalogue.h"
#include "Palette.h"
#include "Text.h"

namespace assetgen {

namespace {

// Left between neighbours across and down, but not at the outer border, so that filtering at a
// frame's edge meets the gap before the next frame.
constexpr int kGap = 2;

// Fills a row from left to right and starts the next one below the tallest frame so far. Places
// are stored at the frame's own index, not in packing order. In width 100, frames of 60x30 and
// 50x20 need 62 + 50 = 112, so the second goes to (0, 32) and the sheet becomes 60x52.
bool shelfPack(const std::vector<PaintedFrame>& frames, const std::vector<size_t>& order, int width,
               PackedSheet& out) {
    out.frames.assign(frames.size(), {});
    int x = 0, y = 0, shelf = 0, used = 0;
    for (size_t i : order) {
        int w = frames[i].image.width(), h = frames[i].image.height();
        if (w > width) return false;
        if (x + w > width) {
            y += shelf + kGap;
            x = 0;
            shelf = 0;
        }
        out.frames[i] = PlacedFrame{frames[i].name, x, y, w, h};
        x += w + kGap;
        shelf = std::max(shelf, h);
        // x already includes the gap after this frame, which must not count towards the sheet's
        // width.
        used = std::max(used, x - kGap);
    }
    out.width = used;
    out.height = y + shelf;
    return out.height <= kMaxSheetSize;
}

}  // namespace

void Catalogue::frame(const std::string& sheet, const std::string& name, Painter paint) {
    frames_[sheet].push_back(FrameEntry{name, std::move(paint)});
}

// Defining a group again replaces its list of sheets, whereas frame() adds to what the sheet
// already holds.
void Catalogue::defineGroup(const std::string& group, std::vector<std::string> sheets) {
    groups_[group] = std::move(sheets);
}

void Catalogue::picture(const std::string& path, Painter paint) {
    pictures_.push_back(FrameEntry{path, std::move(paint)});
}

bool packFrames(const std::vector<PaintedFrame>& frames, PackedSheet& out) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first means that the first frame of a shelf sets its height and later ones waste
    // little. The name breaks ties, because std::sort may otherwise order equal sizes differently.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image& ia = frames[a].image;
        const Image& ib = frames[b].image;
        if (ia.height() != ib.height()) return ia.height() > ib.height();
        if (ia.width() != ib.width()) return ia.width() > ib.width();
        return frames[a].name < frames[b].name;
    });
    double area = 0;
    int widest = 1;
    for (const PaintedFrame& f : frames) {
        area += double(f.image.width() + kGap) * double(f.image.height() + kGap);
        widest = std::max(widest, f.image.width());
    }
    // Starts from a roughly square sheet with 8% spare area, but never narrower than the widest
    // frame, which no shelf could hold. The next line rounds up to a multiple of 4, so 101 becomes
    // 104.
    int width = std::max(widest, int(std::ceil(std::sqrt(area * 1.08))));
    width = (width + 3) / 4 * 4;
    // A wider sheet needs fewer shelves, so a layout that is too tall gets another try; shelfPack
    // resets the output at the start of each.
    for (; width <= kMaxSheetSize; width += 64) {
        if (shelfPack(frames, order, width, out)) {
            std::sort(out.frames.begin(), out.frames.end(),
                      [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
            return true;
        }
    }
    return false;
}

Image composeSheet(const std::vector<PaintedFrame>& frames, const PackedSheet& packed) {
    Image tex(packed.width, packed.height);
    for (const PaintedFrame& f : frames) {
        // Names must be unique: frames that share one would be drawn into the same place.
        auto it = std::lower_bound(packed.frames.begin(), packed.frames.end(), f.name,
                                   [](const PlacedFrame& p, const std::string& n) { return p.name < n; });
        if (it == packed.frames.end() || it->name != f.name) continue;
        for (int y = 0; y < f.image.height(); ++y)
            for (int x = 0; x < f.image.width(); ++x) tex.set(it->x + x, it->y + y, f.image.at(x, y));
    }
    return tex;
}

std::string plistText(const std::string& textureFile, const PackedSheet& packed) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    char buf[256];
    for (const PlacedFrame& f : packed.frames) {
        s += "        <key>" + f.name + "</key>\n        <dict>\n";
        std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", f.x, f.y, f.w, f.h);
        s += "            <key>frame</key>\n            <string>" + std::string(buf) + "</string>\n";
        s += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        s += "            <key>rotated</key>\n            <false/>\n";
        // Frames are packed without trimming or turning, so the source rectangle and source size
        // equal the frame's own size and the offset stays zero.
        std::snprintf(buf, sizeof buf, "{{0,0},{%d,%d}}", f.w, f.h);
        s += "            <key>sourceColorRect</key>\n            <string>" + std::string(buf) + "</string>\n";
        std::snprintf(buf, sizeof buf, "{%d,%d}", f.w, f.h);
        s += "            <key>sourceSize</key>\n            <string>" + std::string(buf) + "</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    s += "        <key>textureFileName</key>\n        <string>" + textureFile + "</string>\n";
    std::snprintf(buf, sizeof buf, "{%d,%d}", packed.width, packed.height);
    s += "        <key>size</key>\n        <string>" + std::string(buf) + "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

Image contactSheet(const std::string& title, const std::vector<PaintedFrame>& frames) {
    constexpr int kCellW = 140, kCellH = 124, kThumbH = 100, kCols = 10, kHeader = 40;
    std::vector<const PaintedFrame*> sorted;
    for (const PaintedFrame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PaintedFrame* a, const PaintedFrame* b) { return a->name < b->name; });
    // Few frames give a narrower sheet, and at least one column avoids a division by zero below.
    // 23 frames make 10 columns and 3 rows; none leaves just the heading.
    int cols = std::min<int>(kCols, std::max<int>(1, int(sorted.size())));
    int rows = (int(sorted.size()) + cols - 1) / cols;
    Image sheet(cols * kCellW, kHeader + rows * kCellH, rgb(0x2a2036));
    TextStyle heading;
    heading.crisp = false;
    heading.outlineWidth = 0;
    heading.bold = false;
    Image t = renderText(title, Script::Label, 18, heading);
    sheet.draw(t, 10, (kHeader - t.height()) / 2);
    TextStyle label = heading;
    label.fill = rgb(0xe8dcc0);
    for (size_t i = 0; i < sorted.size(); ++i) {
        int cx = int(i % cols) * kCellW, cy = kHeader + int(i / cols) * kCellH;
        // Checkerboard shows what is transparent.
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kCellW - 8; ++x)
                sheet.set(cx + 4 + x, cy + 2 + y, ((x / 8 + y / 8) & 1) ? rgb(0x4e4658) : rgb(0x5c5468));
        sheet.drawFitted(sorted[i]->image, cx + 4, cy + 2, kCellW - 8, kThumbH);
        char size[32];
        std::snprintf(size, sizeof size, " %dx%d", sorted[i]->image.width(), sorted[i]->image.height());
        Image name = renderTextFitted(sorted[i]->name, Script::Label, kCellW - 4, 12, 10, label);
        sheet.draw(name, cx + 2, cy + kThumbH + 4);
        Image dims = renderText(size, Script::Label, 9, heading);
        sheet.draw(dims, cx + 2, cy + kThumbH + 14);
    }
    return sheet;
}

bool makeParentDirs(const std::string& path) {
    std::error_code ec;
    // The error code is tested because create_directories also returns false when the directories
    // already exist.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return !ec;
}

bool savePng(const Image& img, const std::string& path) {
    if (img.empty() || !makeParentDirs(path)) return false;
    // The surface borrows the image's pixels without copying them, so img must outlive it; the
    // cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(img.pixels().data()), img.width(), img.height(), 32, img.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

bool writeText(const std::string& path, const std::string& text) {
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!makeParentDirs(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, as buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
