// Packing frames into sheet textures, and writing textures, property-list descriptors and
// contact sheets.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

// Many phones still load no texture larger than this on a side.
constexpr int kMaxPageSize = 2048;

struct PaintedFrame {
    std::string name;
    Image image;
};

struct PlacedFrame {
    std::string name;
    int page = 0;
    int x = 0, y = 0;          // the stored picture's top-left in its page
    int w = 0, h = 0;          // the trimmed picture, upright
    bool rotated = false;      // stored a quarter turn clockwise (h wide, w high in the page)
    int trimX = 0, trimY = 0;  // the trimmed rectangle's top-left inside the original
    int sourceW = 0, sourceH = 0;  // the original picture
};

struct PackedPage {
    int width = 0, height = 0;
};

struct PackedSheet {
    std::vector<PackedPage> pages;
    std::vector<PlacedFrame> frames;  // sorted by name
};

// Trims each frame to its opaque pixels and packs them, turned where that fits better, into
// as few pages of at most kMaxPageSize as it can (best-short-side rectangles with a 2-pixel
// gap); each page is cut to what it uses. False when a frame is larger than a page.
bool packFrames(const std::vector<PaintedFrame>& frames, PackedSheet& out);
std::vector<Image> composePages(const std::vector<PaintedFrame>& frames, const PackedSheet& packed);
// The file of a page: "NAME.png" for a sheet of one page, else "NAME_0.png", "NAME_1.png", ...
std::string pageFileName(const std::string& sheet, size_t page, size_t pageCount);
// The descriptor: frames with their page, rectangle, turn, offset and original size; the
// metadata names the first page and lists every page with its size.
std::string plistText(const std::string& sheet, const PackedSheet& packed);
// An overview of the frames with their names, for people reviewing the art.
Image contactSheet(const std::string& title, const std::vector<PaintedFrame>& frames);

// Writes a PNG: indexed colour (a palette with transparency) when the picture has at most 256
// colours, as the art drawn from the one palette does, else RGBA. Indexed pages decode three
// to four times faster and take a fraction of the space.
bool savePng(const Image& img, const std::string& path);
// Whether savePng wrote the last picture of this thread with a palette (for the build log).
bool lastPngWasIndexed();
bool writeText(const std::string& path, const std::string& text);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool makeParentDirs(const std::string& path);

}  // namespace assetgen
