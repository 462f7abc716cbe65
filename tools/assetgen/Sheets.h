// Packing frames into sheet textures, and writing textures, property-list descriptors and
// contact sheets.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

constexpr int kMaxSheetSize = 4096;

struct PaintedFrame {
    std::string name;
    Image image;
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<PlacedFrame> frames;  // sorted by name
};

// Shelf packing with a 2-pixel gap; false when the frames do not fit in kMaxSheetSize.
bool packFrames(const std::vector<PaintedFrame>& frames, PackedSheet& out);
Image composeSheet(const std::vector<PaintedFrame>& frames, const PackedSheet& packed);
std::string plistText(const std::string& textureFile, const PackedSheet& packed);
// An overview of the frames with their names, for people reviewing the art.
Image contactSheet(const std::string& title, const std::vector<PaintedFrame>& frames);

bool savePng(const Image& img, const std::string& path);
bool writeText(const std::string& path, const std::string& text);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool makeParentDirs(const std::string& path);

}  // namespace assetgen
