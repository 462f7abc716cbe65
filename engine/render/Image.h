// A decoded picture in memory: RGBA pixels, 8 bits a channel, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/ImageDecode.h"

namespace engine {

class Image : public Ref {
public:
    static Image* create() { return createAutoreleased<Image>(); }
    bool init() { return true; }

    // Decodes PNG, JPEG and the other formats of the image library. False (and logged) when
    // the bytes are not a picture.
    bool initWithImageData(const uint8_t* data, size_t size);
    // Bytes from outside the game: only a PNG or JPEG within `limits`, checked on the bytes and
    // the header before anything is decoded (ImageDecode.h). False with the reason in `why`;
    // nothing is logged, the caller knows what the picture was for.
    bool initWithImageData(const uint8_t* data, size_t size, const PictureLimits& limits, std::string* why = nullptr);
    // Reads and decodes a file found through the asset search.
    bool initWithImageFile(const std::string& name);
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    std::vector<uint8_t>& getData() { return pixels_; }

    // Writes a PNG at the given full path.
    bool saveToPNG(const std::string& path) const;

    // --- without an Image ---
    // The size a PNG file at a full path declares in its header, read without decoding it;
    // false when the file is missing or not a PNG.
    static bool readPngSize(const std::string& fullPath, int& width, int& height);
    // Decodes a PNG file at a full path into RGBA rows; false with the reason in `error`. Uses
    // nothing but the file and the PNG library, so any thread may call it.
    static bool decodePngFile(const std::string& fullPath, int& width, int& height,
                              std::vector<uint8_t>& rgba, std::string& error);
    // The same for PNG bytes in memory.
    static bool decodePng(const uint8_t* data, size_t size, int& width, int& height,
                          std::vector<uint8_t>& rgba, std::string& error);
    static bool isPng(const uint8_t* data, size_t size);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
