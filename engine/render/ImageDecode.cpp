/*
 * Reads picture headers without decoding and decodes PNG and JPEG bytes into packed RGBA rows.
 * decodePictureWithin is the strict path: it checks byte count, format and declared size in that
 * order, then picks the one decoder the header calls for and compares the decoded size with the
 * declared one. PNG goes through libpng's simplified API, JPEG through SDL_image and
 * surfaceToRgba. Failures come back as false, with a reason where the function takes a string for
 * it.
 */
#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened before the shift, since a first byte of 0x80 or more would otherwise
    // reach the sign bit of an int. 00 00 01 00 gives 256.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | uint32_t(p[1]); }

bool readPngHeader(const uint8_t* data, size_t size, PictureHeader& header) {
    // The signature, then the IHDR chunk: its length (always 13), its type, width, height.
    if (size < 24 || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    // The header stores sides as int, so a value above INT_MAX is refused before the cast could
    // turn it negative.
    if (w == 0 || h == 0 || w > uint32_t(std::numeric_limits<int>::max()) ||
        h > uint32_t(std::numeric_limits<int>::max()))
        return false;
    header = {PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// A frame header marker: SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC).
bool isFrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

bool readJpegHeader(const uint8_t* data, size_t size, PictureHeader& header) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    // Skips the two-byte start marker checked above.
    size_t i = 2;
    // Segment after segment up to the first frame header; the scan must not come first.
    while (i < size) {
        if (data[i] != 0xFF) return false;
        while (i < size && data[i] == 0xFF) ++i;  // fill bytes
        if (i >= size) return false;
        const uint8_t marker = data[i++];
        // These markers stand alone; reading a length after one would take the next marker for it.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // End of image, start of scan or a stuffed zero before any frame header means no size can
        // be found.
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return false;
        // Written as a subtraction because i never exceeds size here, so it cannot wrap.
        if (size - i < 2) return false;
        // The length counts its own two bytes, so adding it to i lands on the next marker. For FF
        // D8 FF E0 00 10, i is 4 here, the length is 16, and the next segment starts at 20.
        const size_t length = bigEndian16(data + i);
        if (length < 2 || length > size - i) return false;
        if (isFrameMarker(marker)) {
            // Length, precision, height, width.
            if (length < 7) return false;
            // Height comes before width, after two length bytes and one of precision. Bytes 04 38
            // 07 80 mean 1080 high and 1920 wide.
            const int h = static_cast<int>(bigEndian16(data + i + 3));
            const int w = static_cast<int>(bigEndian16(data + i + 5));
            if (w == 0 || h == 0) return false;
            header = {PictureFormat::Jpeg, w, h};
            return true;
        }
        i += length;
    }
    return false;
}

bool decodeJpegRgba(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                    std::string& why) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        why = "picture too large";
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) {
        why = SDL_GetError();
        return false;
    }
    // The JPEG reader alone: bytes that only claim to be a JPEG reach no other decoder.
    SDL_Surface* surface = IMG_LoadJPG_RW(stream);
    // IMG_LoadJPG_RW leaves the stream open, so it is closed here on success and failure alike;
    // the surface has its own pixels.
    SDL_RWclose(stream);
    if (!surface) {
        why = IMG_GetError();
        return false;
    }
    const bool ok = surfaceToRgba(surface, width, height, rgba);
    SDL_FreeSurface(surface);
    if (!ok) why = SDL_GetError();
    return ok;
}

}  // namespace

bool surfaceToRgba(SDL_Surface* source, int& width, int& height, std::vector<uint8_t>& pixels) {
    // RGBA32 means the byte order R, G, B, A in memory on either endianness. The source is only
    // read and stays the caller's to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because SDL may pad them: the pitch can be larger than width *
    // 4, while the result must be packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                    row + static_cast<ptrdiff_t>(y) * rgba->pitch, static_cast<size_t>(width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool readPictureHeader(const uint8_t* data, size_t size, PictureHeader& header) {
    if (!data) return false;
    // The two formats start with different bytes, so at most one reader succeeds, and header is
    // written only by that one.
    return readPngHeader(data, size, header) || readJpegHeader(data, size, header);
}

bool decodePngRgba(const uint8_t* data, size_t size, uint32_t maxSide, int& width, int& height,
                   std::vector<uint8_t>& rgba, std::string& why) {
    // The PNG library's own reader expands palettes, transparency chunks and grey levels to
    // RGBA in one pass straight into our rows: an indexed sheet inflates a quarter of the bytes.
    png_image png;
    // libpng requires the structure zeroed and its version set before the read begins.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        why = png.message;
        png_image_free(&png);
        return false;
    }
    // Checked before the buffer is allocated: a 16384 x 16384 picture already takes 1 GiB at four
    // bytes a pixel.
    if (png.width == 0 || png.height == 0 || png.width > maxSide || png.height > maxSide) {
        why = "picture size out of range";
        png_image_free(&png);
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means packed rows from the top. Finishing the read also releases libpng's
    // state, so the success path has no free.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        why = png.message;
        png_image_free(&png);
        return false;
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    // Decoding went into a local buffer, so a failure above leaves the caller's rgba as it was.
    rgba = std::move(pixels);
    return true;
}

bool decodePictureWithin(const uint8_t* data, size_t size, const PictureLimits& limits, int& width,
                         int& height, std::vector<uint8_t>& rgba, std::string& why) {
    // Emptied first, so every failure leaves no pixels; width and height are written only on
    // success.
    rgba.clear();
    if (!data || size == 0) {
        why = "no picture data";
        return false;
    }
    if (size > limits.maxBytes) {
        why = "the picture has " + std::to_string(size) + " bytes, more than " + std::to_string(limits.maxBytes);
        return false;
    }
    PictureHeader header;
    if (!readPictureHeader(data, size, header)) {
        why = "not a PNG or JPEG picture";
        return false;
    }
    // Each side has its own limit: with 800 x 600 allowed, a 600 x 700 picture is refused for its
    // height.
    if (header.width > limits.maxWidth || header.height > limits.maxHeight) {
        why = "the picture is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
              ", larger than " + std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    // The PNG decoder takes a single bound for both sides, so it gets the larger limit, 800 for
    // 800 x 600; the exact check per side is the one above.
    const uint32_t maxSide = static_cast<uint32_t>(limits.maxWidth > limits.maxHeight ? limits.maxWidth : limits.maxHeight);
    const bool decoded = header.format == PictureFormat::Png ? decodePngRgba(data, size, maxSide, w, h, pixels, why)
                                                             : decodeJpegRgba(data, size, w, h, pixels, why);
    if (!decoded) return false;
    // The limits were tested against the header as parsed here, while the decoder parses the bytes
    // itself; requiring equal sizes makes that test hold for the pixels returned.
    if (w != header.width || h != header.height) {
        why = "the picture does not decode to the size its header declares";
        return false;
    }
    width = w;
    height = h;
    rgba = std::move(pixels);
    return true;
}

}  // namespace engine
