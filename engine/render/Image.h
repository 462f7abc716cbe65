// A decoded picture in memory: RGBA pixels, 8 bits a channel, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    static Image* create() { return createAutoreleased<Image>(); }
    bool init() { return true; }

    // Decodes PNG, JPEG and the other formats of the image library. False (and logged) when
    // the bytes are not a picture.
    bool initWithImageData(const uint8_t* data, size_t size);
    // Reads and decodes a file found through the asset search.
    bool initWithImageFile(const std::string& name);
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    std::vector<uint8_t>& getData() { return pixels_; }

    // Writes a PNG at the given full path.
    bool saveToPNG(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
