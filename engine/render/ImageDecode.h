// Decoding pictures that come from outside the game (a downloaded advertisement): only PNG and
// JPEG, and only within limits that are checked before anything is decoded or allocated: the
// number of bytes, then the width and height the picture's own header declares. A picture
// that passes is decoded into RGBA rows and must come out at the size it declared.
//
// Nothing here keeps state or logs, so any thread may call it (and the fuzz target does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0, height = 0;
};

struct PictureLimits {
    size_t maxBytes = 0;
    int maxWidth = 0, maxHeight = 0;
};

// The format and the declared size, read from the PNG's IHDR chunk or the JPEG's first frame
// header. False for anything else, for a header cut short and for a zero side.
bool readPictureHeader(const uint8_t* data, size_t size, PictureHeader& header);

// Decodes a PNG or JPEG within `limits`; false with the reason in `why` (and `rgba` left
// empty) for too many bytes, another format, a header over the limits or bytes that do not
// decode to what the header declared.
bool decodePictureWithin(const uint8_t* data, size_t size, const PictureLimits& limits, int& width,
                         int& height, std::vector<uint8_t>& rgba, std::string& why);

// PNG bytes into RGBA rows, refusing a picture larger than `maxSide` on either side before its
// pixels are allocated.
bool decodePngRgba(const uint8_t* data, size_t size, uint32_t maxSide, int& width, int& height,
                   std::vector<uint8_t>& rgba, std::string& why);

// Any SDL surface as tightly packed RGBA rows.
bool surfaceToRgba(SDL_Surface* source, int& width, int& height, std::vector<uint8_t>& pixels);

}  // namespace engine
