/*
 * Turns painted frames into packed sheet textures, the descriptors that locate them, and the files
 * on disk. packFrames splits a sheet into palette groups and lets packGroup lay out each one on
 * its own MaxRectsPage pages. The resulting PackedSheet, sorted by name, feeds both composePages,
 * which copies the pixels, and plistText, which describes the same rectangles, so the two need the
 * same packing. savePng then chooses indexed colour or RGBA by counting colours, and leaves its
 * choice in a per-thread flag. The Catalogue methods here only record painters and sheet groups
 * for later use.
 */
#include "Sheets.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "Catalogue.h"
#include "Palette.h"
#include "Text.h"

namespace assetgen {

namespace {

// Empty pixels kept to the right of and below each frame, so neighbours never touch in the page.
constexpr int kGap = 2;

// A rectangle with y down, covering x to x + w and y to y + h with the far edges left out.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    // Shared edges count as inside, so two equal boxes contain each other; place() has to allow
    // for that.
    bool contains(const Box& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    // Strict comparisons: a box ending at x = 10 and one starting at x = 10 only touch, and do not
    // overlap.
    bool overlaps(const Box& o) const { return o.x < x + w && o.x + o.w > x && o.y < y + h && o.y + o.h > y; }
};

// One page being filled: the free space as maximal rectangles (each free rectangle as large
// as it can be, so they overlap). Sizes include the gap on the right and below.
enum class Fit { BestShortSide, BottomLeft };

// Callers ask find() for a place and then pass that box to place(), which takes it out of the free
// space; find() alone reserves nothing. Boxes are passed with the gap already added to their size.
class MaxRectsPage {
public:
    // The free area is one gap larger each way because each box carries its own gap. A 2048-pixel
    // frame asks for 2050 and still fits a 2048-pixel page, its gap falling outside the edge.
    MaxRectsPage(int width, int height) : free_{{0, 0, width + kGap, height + kGap}} {}

    // The best place for a w × h box, upright or turned. Best short side: the free rectangle
    // it leaves the least of on its shorter side, then its longer side. Bottom left (top left
    // here, y down): the place whose bottom edge is highest, then leftmost.
    bool find(int w, int h, Fit fit, Box& place, bool& turned, long& score) const {
        bool found = false;
        long best[4] = {};
        for (const Box& f : free_)
            for (int turn = 0; turn < 2; ++turn) {
                // Turned, the box swaps its sides. Upright is tried first, so it wins when both
                // ways score the same.
                const int bw = turn ? h : w, bh = turn ? w : h;
                if (bw > f.w || bh > f.h) continue;
                long key[4];
                if (fit == Fit::BestShortSide) {
                    // Smaller is better. A 30 × 40 box in a 100 × 50 rectangle leaves 70 and 10
                    // upright, key (10, 70), but 60 and 20 turned, key (20, 60), so it stays
                    // upright.
                    key[0] = std::min(f.w - bw, f.h - bh), key[1] = std::max(f.w - bw, f.h - bh);
                    // The position settles equal fits, which keeps the choice independent of the
                    // order of free_.
                    key[2] = f.y, key[3] = f.x;
                } else {
                    key[0] = f.y + bh, key[1] = f.x, key[2] = turn, key[3] = 0;
                }
                // Only a strictly smaller key replaces the best so far. If nothing fits, place and
                // turned keep the caller's values.
                if (found && !std::lexicographical_compare(key, key + 4, best, best + 4)) continue;
                found = true;
                std::copy(key, key + 4, best);
                place = {f.x, f.y, bw, bh};
                turned = turn != 0;
            }
        score = best[0];
        return found;
    }

    // Cuts the used box out of each free rectangle it overlaps. The remaining strips keep the full
    // height or width of the old rectangle, so they overlap each other: 30 × 20 taken from the
    // corner of 100 × 100 leaves 70 × 100 on the right and 100 × 80 below.
    void place(const Box& used) {
        std::vector<Box> next;
        for (const Box& f : free_) {
            if (!f.overlaps(used)) {
                next.push_back(f);
                continue;
            }
            // What is left of f around the used box, as up to four maximal rectangles.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles that another one holds.
        free_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool held = false;
            // Of several equal rectangles the one with the lowest index stays. Without the j < i
            // test, equal ones would each count as held by the other, and that free space would be
            // lost.
            for (size_t j = 0; j < next.size() && !held; ++j)
                held = i != j && next[j].contains(next[i]) && (!next[i].contains(next[j]) || j < i);
            if (!held) free_.push_back(next[i]);
        }
    }

private:
    std::vector<Box> free_;
};

}  // namespace

void Catalogue::frame(const std::string& sheet, const std::string& name, Painter paint) {
    // The painter is stored, not run. Entries keep the order of the calls, and the sheet comes
    // into being with its first frame.
    frames_[sheet].push_back(FrameEntry{name, std::move(paint)});
}

void Catalogue::defineGroup(const std::string& group, std::vector<std::string> sheets) {
    // Defining the same group again replaces its list of sheets.
    groups_[group] = std::move(sheets);
}

void Catalogue::picture(const std::string& path, Painter paint) {
    // The path goes in the entry's name field.
    pictures_.push_back(FrameEntry{path, std::move(paint)});
}

namespace {

// Packs a colour as RGBA from the high byte down, so opaque red gives 0xff0000ff. Clear pixels all
// give 0 whatever their hidden colour, and no visible colour can clash with that, since its low
// byte is at least 1.
uint32_t colourKey(Color c) {
    return c.a == 0 ? 0u : uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// Frames shared out so that each group's colours fit one palette of 256: each frame, most
// colourful first, joins the group it adds the fewest new colours to. One group when the
// whole sheet fits; a frame of more colours than a palette holds has a group of its own.
std::vector<std::vector<size_t>> paletteGroups(const std::vector<PaintedFrame>& frames) {
    std::vector<std::unordered_set<uint32_t>> colours(frames.size());
    std::unordered_set<uint32_t> all;
    for (size_t i = 0; i < frames.size(); ++i)
        for (const Color& c : frames[i].image.pixels()) {
            colours[i].insert(colourKey(c));
            all.insert(colourKey(c));
        }
    std::vector<std::vector<size_t>> groups;
    if (all.size() <= 256) {
        // A single group in input order; packGroup does its own sorting.
        groups.emplace_back(frames.size());
        std::iota(groups[0].begin(), groups[0].end(), 0);
        return groups;
    }
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // The name breaks ties, so the grouping does not hang on how std::sort treats equal
        // counts.
        if (colours[a].size() != colours[b].size()) return colours[a].size() > colours[b].size();
        return frames[a].name < frames[b].name;
    });
    std::vector<std::unordered_set<uint32_t>> palettes;
    for (size_t i : order) {
        // An index equal to palettes.size() means that no group has been found yet.
        size_t best = palettes.size(), bestNew = 0;
        for (size_t g = 0; g < palettes.size(); ++g) {
            size_t added = 0;
            for (uint32_t c : colours[i]) added += palettes[g].count(c) ? 0 : 1;
            // The size limit comes before the fewest new colours. A palette of 250 that would gain
            // 10 is refused at 260, while one of 200 that would gain 30 is accepted at 230. On a
            // tie the earlier group stays.
            if (palettes[g].size() + added <= 256 && (best == palettes.size() || added < bestNew))
                best = g, bestNew = added;
        }
        // No palette has room. A frame with more than 256 colours also ends here, and its
        // oversized palette then refuses all later frames.
        if (best == palettes.size()) {
            palettes.emplace_back();
            groups.emplace_back();
        }
        palettes[best].insert(colours[i].begin(), colours[i].end());
        groups[best].push_back(i);
    }
    return groups;
}

// Declared ahead because packFrames calls it. The unnamed namespace blocks of one source file are
// the same namespace, so this matches the definition below.
bool packGroup(const std::vector<PaintedFrame>& frames, PackedSheet& out);

}  // namespace

bool packFrames(const std::vector<PaintedFrame>& frames, PackedSheet& out) {
    // Each palette group gets pages of its own, so every page can be written with a palette.
    out = {};
    for (const std::vector<size_t>& group : paletteGroups(frames)) {
        std::vector<PaintedFrame> members;
        for (size_t i : group) members.push_back(frames[i]);
        PackedSheet part;
        // Fails the whole sheet. By then out may hold the pages of earlier groups, so its content
        // counts only when the result is true.
        if (!packGroup(members, part)) return false;
        const int first = int(out.pages.size());
        out.pages.insert(out.pages.end(), part.pages.begin(), part.pages.end());
        for (PlacedFrame& f : part.frames) {
            // Page numbers start at 0 within each group. If two pages are already in out, the next
            // group's page 0 becomes page 2.
            f.page += first;
            out.frames.push_back(std::move(f));
        }
    }
    // composePages finds frames by binary search on the name and depends on this order.
    std::sort(out.frames.begin(), out.frames.end(),
              [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
    // With no frames there is one empty group and no page, so the result is false.
    return !out.pages.empty();
}

namespace {

// Lays out one palette group by trying whole packings and keeping the best. The frames in out
// follow the input order; packFrames sorts them afterwards.
bool packGroup(const std::vector<PaintedFrame>& frames, PackedSheet& out) {
    out = {};
    // Trim every frame to its opaque pixels (an empty one keeps a single pixel).
    std::vector<PlacedFrame> placed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const Image& img = frames[i].image;
        PlacedFrame& p = placed[i];
        p.name = frames[i].name;
        p.sourceW = img.width();
        p.sourceH = img.height();
        if (!img.opaqueBounds(p.trimX, p.trimY, p.w, p.h)) p.trimX = p.trimY = 0, p.w = p.h = 1;
        // Tested after trimming, so an original larger than a page passes if its opaque part is
        // small enough.
        if (p.w > kMaxPageSize || p.h > kMaxPageSize) return false;
    }
    // Largest first: long side, then area, then name, so the packing is the same every run.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PlacedFrame &pa = placed[a], &pb = placed[b];
        const int la = std::max(pa.w, pa.h), lb = std::max(pb.w, pb.h);
        // A 10 × 100 frame goes before a 60 × 60 one despite its smaller area, because long pieces
        // are the hardest to fit in late.
        if (la != lb) return la > lb;
        if (pa.w * pa.h != pb.w * pb.h) return pa.w * pa.h > pb.w * pb.h;
        return pa.name < pb.name;
    });
    // Pages of several widths (a tall narrow page packs rows that a wide one leaves ragged)
    // and both ways of choosing a place are tried; the fewest pixels over all pages wins.
    int widest = 1;
    // The narrowest usable page is set by the shorter sides, since any frame may be turned. A
    // fresh page of that width and full height takes each frame with its short side across.
    for (const PlacedFrame& p : placed) widest = std::max(widest, std::min(p.w, p.h));
    long bestArea = -1;
    std::vector<PlacedFrame> best;
    std::vector<PackedPage> bestPages;
    for (Fit fit : {Fit::BestShortSide, Fit::BottomLeft})
        for (int width = kMaxPageSize; width >= std::max(widest, 128); width -= 128) {
            // Each attempt works on a fresh copy, so positions from a discarded one cannot leak
            // into the next.
            std::vector<PlacedFrame> trial = placed;
            std::vector<MaxRectsPage> pages;
            bool ok = true;
            for (size_t i : order) {
                PlacedFrame& p = trial[i];
                Box box;
                bool turned = false;
                long score = 0;
                int page = -1;
                // The first page it fits in, else a new one.
                for (size_t k = 0; k < pages.size() && page < 0; ++k)
                    if (pages[k].find(p.w + kGap, p.h + kGap, fit, box, turned, score)) page = int(k);
                if (page < 0) {
                    pages.emplace_back(width, kMaxPageSize);
                    page = int(pages.size() - 1);
                    if (!pages.back().find(p.w + kGap, p.h + kGap, fit, box, turned, score)) {
                        ok = false;
                        break;
                    }
                }
                // Reserves the place with its gap. The frame itself sits at the box's top left, so
                // x and y need no correction.
                pages[size_t(page)].place(box);
                p.page = page;
                p.x = box.x;
                p.y = box.y;
                p.rotated = turned;
            }
            if (!ok) continue;
            std::vector<PackedPage> used(pages.size());
            for (const PlacedFrame& p : trial) {
                PackedPage& page = used[size_t(p.page)];
                // Cuts the page to the furthest frame edge, without the gap. w and h stay upright
                // in PlacedFrame, hence the swap for turned ones.
                page.width = std::max(page.width, p.x + (p.rotated ? p.h : p.w));
                page.height = std::max(page.height, p.y + (p.rotated ? p.w : p.h));
            }
            long area = 0;
            for (const PackedPage& page : used) area += long(page.width) * page.height;
            // Page count decides before area: one page of 4,000,000 pixels beats two that total
            // 3,000,000. On equal terms the earlier attempt stays, so the result is the same every
            // run.
            if (bestArea >= 0 && (used.size() > bestPages.size() || (used.size() == bestPages.size() && area >= bestArea)))
                continue;
            bestArea = area;
            best = std::move(trial);
            bestPages = std::move(used);
        }
    if (bestArea < 0) return false;
    out.pages = std::move(bestPages);
    out.frames = std::move(best);
    return true;
}

}  // namespace
// Draws the frames at the places packFrames chose. It needs the same images that were packed,
// since the trim rectangles refer to them, and names unique within the sheet, since the name is
// the only link.
std::vector<Image> composePages(const std::vector<PaintedFrame>& frames, const PackedSheet& packed) {
    std::vector<Image> pages;
    for (const PackedPage& p : packed.pages) pages.emplace_back(p.width, p.height);
    for (const PaintedFrame& f : frames) {
        auto it = std::lower_bound(packed.frames.begin(), packed.frames.end(), f.name,
                                   [](const PlacedFrame& p, const std::string& n) { return p.name < n; });
        // A frame that is not in the packing is passed over.
        if (it == packed.frames.end() || it->name != f.name) continue;
        Image stored = f.image.cropped(it->trimX, it->trimY, it->w, it->h);
        // Turned after cropping, because the trim rectangle is measured in the upright original.
        if (it->rotated) stored = stored.rotated90();
        Image& page = pages[size_t(it->page)];
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) page.set(it->x + x, it->y + y, stored.at(x, y));
    }
    return pages;
}

std::string pageFileName(const std::string& sheet, size_t page, size_t pageCount) {
    // plistText takes its texture names from here too, so files saved under these names match the
    // descriptor.
    return pageCount <= 1 ? sheet + ".png" : sheet + "_" + std::to_string(page) + ".png";
}

namespace {

// A half-pixel value as the shortest decimal text ("3", "-1.5").
std::string half(double v) {
    char buf[32];
    // %g drops trailing zeros and a bare decimal point, so whole values come out without a
    // fraction.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// Needs at least one page, because the metadata reads pages[0]; a true result from packFrames
// guarantees that.
std::string plistText(const std::string& sheet, const PackedSheet& packed) {
    const bool paged = packed.pages.size() > 1;
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // Holds only formatted integers, four at most. Names can be of any length and are appended to
    // the string directly.
    char buf[256];
    for (const PlacedFrame& f : packed.frames) {
        s += "        <key>" + f.name + "</key>\n        <dict>\n";
        // The size is written upright even for a turned frame: a 30 × 80 frame stored turned still
        // says {30,80}, though it takes 80 columns and 30 rows of the page.
        std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", f.x, f.y, f.w, f.h);
        s += "            <key>frame</key>\n            <string>" + std::string(buf) + "</string>\n";
        // The trimmed rectangle's centre less the original's, y up.
        const double ox = f.trimX + f.w / 2.0 - f.sourceW / 2.0;
        // Image rows count downwards, so the subtraction is reversed. In a 100 × 80 original
        // trimmed to 50 × 40 at (10, 10), the offset is 10 + 25 - 50 = -15 across and 40 - 30 = 10
        // up.
        const double oy = f.sourceH / 2.0 - (f.trimY + f.h / 2.0);
        s += "            <key>offset</key>\n            <string>{" + half(ox) + "," + half(oy) + "}</string>\n";
        // Frames of a single-page sheet carry no page key.
        if (paged) s += "            <key>page</key>\n            <integer>" + std::to_string(f.page) + "</integer>\n";
        s += std::string("            <key>rotated</key>\n            <") + (f.rotated ? "true" : "false") + "/>\n";
        std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", f.trimX, f.trimY, f.w, f.h);
        s += "            <key>sourceColorRect</key>\n            <string>" + std::string(buf) + "</string>\n";
        std::snprintf(buf, sizeof buf, "{%d,%d}", f.sourceW, f.sourceH);
        s += "            <key>sourceSize</key>\n            <string>" + std::string(buf) + "</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    if (paged) {
        s += "        <key>pages</key>\n        <array>\n";
        for (size_t k = 0; k < packed.pages.size(); ++k) {
            std::snprintf(buf, sizeof buf, "{%d,%d}", packed.pages[k].width, packed.pages[k].height);
            s += "            <dict>\n";
            s += "                <key>size</key>\n                <string>" + std::string(buf) + "</string>\n";
            s += "                <key>textureFileName</key>\n                <string>" +
                 pageFileName(sheet, k, packed.pages.size()) + "</string>\n";
            s += "            </dict>\n";
        }
        s += "        </array>\n";
    }
    std::snprintf(buf, sizeof buf, "{%d,%d}", packed.pages[0].width, packed.pages[0].height);
    s += "        <key>size</key>\n        <string>" + std::string(buf) + "</string>\n";
    s += "        <key>textureFileName</key>\n        <string>" + pageFileName(sheet, 0, packed.pages.size()) +
         "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

Image contactSheet(const std::string& title, const std::vector<PaintedFrame>& frames) {
    constexpr int kCellW = 140, kCellH = 124, kThumbH = 100, kCols = 10, kHeader = 40;
    std::vector<const PaintedFrame*> sorted;
    // Sorting pointers avoids copying the images; they stay valid because frames is not changed
    // here.
    for (const PaintedFrame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PaintedFrame* a, const PaintedFrame* b) { return a->name < b->name; });
    int cols = std::min<int>(kCols, std::max<int>(1, int(sorted.size())));
    // Rounds up: 23 frames in 10 columns give (23 + 9) / 10 = 3 rows. With no frames, cols is
    // still 1, which avoids a division by zero and leaves just the header.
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
        // Cells fill row by row: with 10 columns, frame 13 starts at x = 3 × 140 = 420 and y = 40
        // + 124 = 164.
        int cx = int(i % cols) * kCellW, cy = kHeader + int(i / cols) * kCellH;
        // Checkerboard shows what is transparent.
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kCellW - 8; ++x)
                sheet.set(cx + 4 + x, cy + 2 + y, ((x / 8 + y / 8) & 1) ? rgb(0x4e4658) : rgb(0x5c5468));
        sheet.drawFitted(sorted[i]->image, cx + 4, cy + 2, kCellW - 8, kThumbH);
        char size[32];
        std::snprintf(size, sizeof size, " %dx%d", sorted[i]->image.width(), sorted[i]->image.height());
        // The type starts at size 10 and shrinks until a long name fits the cell.
        Image name = renderTextFitted(sorted[i]->name, Script::Label, kCellW - 4, 12, 10, label);
        sheet.draw(name, cx + 2, cy + kThumbH + 4);
        Image dims = renderText(size, Script::Label, 9, heading);
        sheet.draw(dims, cx + 2, cy + kThumbH + 14);
    }
    return sheet;
}

// Success is read from the error code, because create_directories also returns false when the
// directories already exist.
bool makeParentDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return !ec;
}

namespace {
// One flag per thread, so pictures saved in parallel do not overwrite each other's answer.
thread_local bool gLastIndexed = false;
}  // namespace

// Ask on the thread that called savePng, before it saves another picture. False also covers a
// failed save and a thread that has saved nothing.
bool lastPngWasIndexed() { return gLastIndexed; }

bool savePng(const Image& img, const std::string& path) {
    // Cleared first, so an early return cannot leave the answer of the previous picture.
    gLastIndexed = false;
    if (img.empty() || !makeParentDirs(path)) return false;
    // Every fully clear pixel is the same colour, so clear areas share one palette entry.
    auto key = [](Color c) {
        // The same rule as colourKey. If the two differed, a group that paletteGroups kept within
        // 256 colours could be counted differently here.
        return c.a == 0 ? 0u : uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    };
    std::vector<uint32_t> colours;
    {
        std::unordered_set<uint32_t> seen;
        for (const Color& c : img.pixels()) {
            if (seen.insert(key(c)).second) colours.push_back(key(c));
            // The 257th colour already rules out a palette, so the rest of the picture need not be
            // scanned.
            if (colours.size() > 256) break;
        }
    }
    png_image png;
    // libpng's simplified interface expects a zeroed structure with the version set before any
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = uint32_t(img.width());
    png.height = uint32_t(img.height());
    bool ok;
    if (colours.size() <= 256) {
        // Sorted, so the same picture gives the same bytes whatever order it was drawn in.
        std::sort(colours.begin(), colours.end());
        std::unordered_map<uint32_t, uint8_t> index;
        std::vector<uint8_t> map(colours.size() * 4);
        for (size_t i = 0; i < colours.size(); ++i) {
            // At most 256 entries, so the index fits in a byte.
            index[colours[i]] = uint8_t(i);
            // Unpacks the key from its high byte into the R, G, B, A order of the colour map:
            // 0x11223344 gives 0x11, 0x22, 0x33, 0x44.
            for (int k = 0; k < 4; ++k) map[i * 4 + size_t(k)] = uint8_t(colours[i] >> (24 - 8 * k));
        }
        std::vector<uint8_t> indices(img.pixels().size());
        // Each lookup finds an entry, because with 256 colours or fewer the scan above ran to the
        // last pixel.
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = index[key(img.pixels()[i])];
        png.format = PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP;
        png.colormap_entries = uint32_t(colours.size());
        ok = png_image_write_to_file(&png, path.c_str(), 0, indices.data(), 0, map.data()) != 0;
        gLastIndexed = ok;
    } else {
        png.format = PNG_FORMAT_RGBA;
        // Passes the pixels as raw bytes, which relies on Color being four bytes in the order r,
        // g, b, a. The row stride of 0 tells libpng that rows follow each other without padding.
        ok = png_image_write_to_file(&png, path.c_str(), 0, img.pixels().data(), 0, nullptr) != 0;
    }
    png_image_free(&png);
    return ok;
}

bool writeText(const std::string& path, const std::string& text) {
    // Written as bytes, so line ends stay as they are on every platform.
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!makeParentDirs(path)) return false;
    // Replaces an existing file. After a failed write, a partial one may remain.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, since buffered data may only reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
