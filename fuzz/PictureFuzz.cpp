// A downloaded picture, over any bytes: its header is read within them, only a PNG or JPEG
// within the limits is decoded, and what decodes has the size its header declared and the
// pixels for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::PictureHeader header;
    const bool read = engine::readPictureHeader(bytes, size, header);
    if (read && (header.width <= 0 || header.height <= 0)) __builtin_trap();
    // Small limits keep each run quick; the checks are the same at any size.
    const engine::PictureLimits limits{64u << 10, 256, 256};
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    if (!engine::decodePictureWithin(bytes, size, limits, width, height, rgba, why)) {
        if (!rgba.empty()) __builtin_trap();
        return 0;
    }
    if (!read || width != header.width || height != header.height || width > 256 || height > 256) __builtin_trap();
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) __builtin_trap();
    return 0;
}
