// Pictures from outside the game: the size read from a PNG's or JPEG's header without decoding,
// the limits checked before anything is decoded, and what a picture that passes decodes to.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageDecode.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Reads the file byte for byte through stream buffer iterators, which skip no whitespace. A file
// that can't be opened gives an empty vector.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes its sample pictures with real encoders, in a temporary folder. Each helper writes to one
// fixed file name, so a second call replaces the first file; the bytes are read back before
// returning, and earlier results stay valid.
class ImageDecodeTest : public testing::Test {
protected:
    std::vector<uint8_t> png(int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // The cast keeps the low eight bits, so the values wrap: index 37 gives 259, stored as 3.
        // Alpha varies along with the colours.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
        auto* image = new Image();
        EXPECT_TRUE(image->initWithRawData(width, height, rgba));
        EXPECT_TRUE(image->saveToPNG(dir.file("p.png")));
        // Gives up the reference that came with `new`; the picture is already on disk by then.
        image->release();
        return readBytes(dir.file("p.png"));
    }
    std::vector<uint8_t> jpeg(int width, int height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // JPEG is lossy, so the colour may not come back exactly. The tests compare only the sizes
        // of these pictures.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 60, 30));
        EXPECT_EQ(IMG_SaveJPG(surface, dir.file("p.jpg").c_str(), 90), 0);
        SDL_FreeSurface(surface);
        return readBytes(dir.file("p.jpg"));
    }
    testsupport::TempDir dir;
};

TEST_F(ImageDecodeTest, TheHeaderGivesTheFormatAndSizeOrNothing) {
    // Width and height differ in both pictures, so a reader that swapped them would fail.
    const std::vector<uint8_t> p = png(37, 21), j = jpeg(45, 19);
    // Takes the bytes by value, so `p` stays intact and calls can be nested to change several
    // bytes.
    auto withByte = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    // `size` must not exceed the number of bytes given.
    auto cut = [](const std::vector<uint8_t>& bytes, size_t size) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size));
    };
    // A JPEG whose scan comes before any frame header, and one whose first segment claims more
    // bytes than there are.
    const std::vector<uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 0xFF, 0xD9};
    // The length 0x7FFF claims 32767 bytes, but only four follow the marker, the length's own two
    // included.
    const std::vector<uint8_t> longSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 0, 0};
    // A frame header stores height before width: here 0x0010 is a height of 16, followed by a
    // width of 0.
    const std::vector<uint8_t> zeroWide = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x10, 0x00, 0x00, 1, 1, 0x11, 0};
    // Extra 0xFF bytes may pad the space before a marker's code and must be skipped to reach 0xC2,
    // the progressive frame. Its height is 0x0100, 256, and its width 0x0200, 512.
    const std::vector<uint8_t> fillBytes = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xC2, 0x00, 0x0B, 8,
                                            0x01, 0x00, 0x02, 0x00, 1, 1, 0x11, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
        PictureFormat format;
        int width, height;
    };
    // In a PNG, bytes 8 to 11 hold the header chunk's length, which must be 13, bytes 16 to 19 the
    // width and 20 to 23 the height, high byte first. So a cut at 20 loses the height, 14 at byte
    // 11 spoils the length, and clearing 16 to 19 leaves no width.
    const Case cases[] = {
        {"PNG", p, true, PictureFormat::Png, 37, 21},
        {"JPEG", j, true, PictureFormat::Jpeg, 45, 19},
        {"progressive JPEG header after fill bytes", fillBytes, true, PictureFormat::Jpeg, 512, 256},
        {"PNG cut inside its header", cut(p, 20), false, PictureFormat::Unknown, 0, 0},
        {"PNG with a wrong header length", withByte(p, 11, 14), false, PictureFormat::Unknown, 0, 0},
        {"PNG declaring no width", withByte(withByte(withByte(withByte(p, 16, 0), 17, 0), 18, 0), 19, 0), false,
         PictureFormat::Unknown, 0, 0},
        {"JPEG cut after its start", cut(j, 4), false, PictureFormat::Unknown, 0, 0},
        {"JPEG scan before its frame", scanFirst, false, PictureFormat::Unknown, 0, 0},
        {"JPEG segment longer than the bytes", longSegment, false, PictureFormat::Unknown, 0, 0},
        {"JPEG of no width", zeroWide, false, PictureFormat::Unknown, 0, 0},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0}, false, PictureFormat::Unknown, 0, 0},
        {"nothing", {}, false, PictureFormat::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        PictureHeader header;
        EXPECT_EQ(readPictureHeader(c.bytes.data(), c.bytes.size(), header), c.read) << c.name;
        // For a refusal only the return value is checked; the format and sizes in those rows just
        // fill the table.
        if (!c.read) continue;
        EXPECT_EQ(header.format, c.format) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
    }
}

TEST_F(ImageDecodeTest, OnlyAPictureWithinTheLimitsIsDecoded) {
    // The first number caps the encoded bytes, here 2 MiB, and the other two cap the sides in
    // pixels.
    const PictureLimits limits{2u << 20, 1024, 1024};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureLimits limits;
        bool decoded;
        const char* why;  // a part of the reason, for a refusal
    };
    // The side limits are inclusive: 1024 passes and 1025 doesn't, even though 1025 x 2 is a small
    // area. The 100-byte row has acceptable sides, so only its encoded length can refuse it. The
    // 300 letters are within the byte limit, so their refusal has to come from the format.
    const Case cases[] = {
        {"a PNG within", png(64, 48), limits, true, ""},
        {"a JPEG within", jpeg(80, 60), limits, true, ""},
        {"a PNG at the limit", png(1024, 2), limits, true, ""},
        {"a PNG one wider", png(1025, 2), limits, false, "larger than 1024 x 1024"},
        {"a JPEG too tall", jpeg(8, 1100), limits, false, "larger than"},
        {"too many bytes", png(64, 48), PictureLimits{100, 1024, 1024}, false, "bytes"},
        {"not a picture", std::vector<uint8_t>(300, 'x'), limits, false, "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::string why;
        EXPECT_EQ(decodePictureWithin(c.bytes.data(), c.bytes.size(), c.limits, width, height, rgba, why), c.decoded);
        if (c.decoded) {
            PictureHeader header;
            // Reads the header separately, so the decoded size is checked against what the file
            // declares. Pixels take four bytes each: 64 x 48 must give 12288.
            ASSERT_TRUE(readPictureHeader(c.bytes.data(), c.bytes.size(), header));
            EXPECT_EQ(width, header.width);
            EXPECT_EQ(height, header.height);
            EXPECT_EQ(rgba.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        } else {
            EXPECT_TRUE(rgba.empty());
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // A PNG whose header was altered to claim a smaller picture does not decode to it.
    std::vector<uint8_t> lying = png(30, 30);
    // Byte 23 is the low byte of the height, so the header now claims 30 x 20 while the data still
    // holds 30 rows. That size is within the limits, so the refusal can't come from them.
    lying[23] = 20;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    EXPECT_FALSE(decodePictureWithin(lying.data(), lying.size(), limits, width, height, rgba, why));
    EXPECT_TRUE(rgba.empty());
}

TEST_F(ImageDecodeTest, AnImageRefusedStaysEmpty) {
    const std::vector<uint8_t> bytes = png(40, 40);
    RefPtr<Image> image(new Image());
    // The RefPtr holds its own reference, so dropping the one from `new` leaves it the sole owner.
    image->release();
    std::string why;
    // Both sides are 40, over the limit of 32, while the byte limit leaves ample room.
    EXPECT_FALSE(image->initWithImageData(bytes.data(), bytes.size(), PictureLimits{1u << 20, 32, 32}, &why));
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_TRUE(image->getData().empty());
    EXPECT_FALSE(why.empty());
    // The same object is tried again with wider limits: a refusal must leave it fit for another
    // attempt. The reason pointer may be left out.
    EXPECT_TRUE(image->initWithImageData(bytes.data(), bytes.size(), PictureLimits{1u << 20, 64, 64}));
    EXPECT_EQ(image->getWidth(), 40);
}

}  // namespace
