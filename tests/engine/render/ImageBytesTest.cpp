/*
 * Follows a picture from PNG bytes through Image and Texture to Sprite and TextureCache, once with
 * good bytes and once with bad ones. The good path checks that size, row order, colour and
 * transparency survive, and that the cache returns the same texture for the same name. The bad
 * path feeds each failed result into the next step and expects null there. The texture cache is
 * shared, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A downloaded picture arrives as bytes: each step from the bytes to a sprite on the screen
// can fail, and a failed step must give null to the next rather than a broken object.
class ImageBytesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::resetInstance();
    }
    void TearDown() override {
        TextureCache::resetInstance();
        EngineTest::TearDown();
    }

    // A 3 × 2 picture with a different colour in every pixel, as PNG bytes.
    std::string pngBytes() {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 6; ++i)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(40 * i), static_cast<uint8_t>(255 - 30 * i),
                                     static_cast<uint8_t>(7 * i), static_cast<uint8_t>(i == 5 ? 0 : 255)});
        RefPtr<Image> image(new Image());
        // The RefPtr holds a reference of its own, so this gives up the one that came with new and
        // leaves the RefPtr as the only owner.
        image->release();
        // EXPECT is used because ASSERT returns without a value and can't be used in a function
        // that returns a string.
        EXPECT_TRUE(image->initWithRawData(3, 2, rgba));
        EXPECT_TRUE(image->saveToPNG(dir_.file("picture.png")));
        return testsupport::readFile(dir_.file("picture.png"));
    }

    testsupport::TempDir dir_;
};

TEST_F(ImageBytesTest, PictureBytesBecomeATextureAndASpriteOfTheirSize) {
    const std::string bytes = pngBytes();
    RefPtr<Image> image(new Image());
    image->release();
    ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);

    Texture* texture = Texture::createWithImage(image.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
    // Rows come from the top, and every pixel keeps its colour and transparency.
    EXPECT_EQ(texture->getPixel(0, 0), Color4B(0, 255, 0, 255));
    // Pixels are numbered along the rows of 3, so (2, 0) is pixel 2, (0, 1) is pixel 3 and (2, 1)
    // is pixel 5.
    EXPECT_EQ(texture->getPixel(2, 0), Color4B(80, 195, 14, 255));
    EXPECT_EQ(texture->getPixel(0, 1), Color4B(120, 165, 21, 255));
    EXPECT_EQ(texture->getPixel(2, 1).a, 0);

    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 2));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_FALSE(sprite->isPlaceholder());

    // The one-step form gives the same texture.
    Texture* direct = Texture::createWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->getPixels(), texture->getPixels());

    // Cached under the name the game gives it, and found again by that name.
    Texture* cached = TextureCache::getInstance()->addImage(image.get(), "CrossPromotion.png");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("CrossPromotion.png"), cached);
    // Adding under a name already in the cache returns the existing texture, not a second one.
    EXPECT_EQ(TextureCache::getInstance()->addImage(image.get(), "CrossPromotion.png"), cached);
}

TEST_F(ImageBytesTest, BytesThatAreNoPictureFailAtEveryStep) {
    const std::string png = pngBytes();
    std::string corrupt = png;
    // The signature and header fill the first 33 bytes of a PNG and the closing chunk its last 12.
    // Both stay whole, so the damage lies in between and the header still reads correctly.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    struct Case { const char* name; std::string bytes; };
    // The cuts fail at different depths: 8 bytes hold just the signature, and 20 bytes end inside
    // the header, after the width and before the height.
    const Case kCases[] = {
        {"no bytes", ""},
        {"text", "<html>Service unavailable</html>"},
        {"only the PNG signature", png.substr(0, 8)},
        {"cut in its header", png.substr(0, 20)},
        {"cut in its pixels", png.substr(0, png.size() / 2)},
        {"damaged pixels", corrupt},
    };
    testsupport::LogCapture quiet;
    for (const auto& c : kCases) {
        RefPtr<Image> image(new Image());
        image->release();
        EXPECT_FALSE(image->initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()))
            << c.name;
        // The image exists but its loading failed, so this step has to notice that it holds no
        // picture.
        EXPECT_EQ(Texture::createWithImage(image.get()), nullptr) << c.name;
        EXPECT_EQ(Texture::createWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  nullptr)
            << c.name;
        EXPECT_EQ(TextureCache::getInstance()->addImage(image.get(), "CrossPromotion.png"), nullptr) << c.name;
        // A failed add must leave no entry behind. The cases share one name, so a leftover would
        // also show in the next case.
        EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("CrossPromotion.png"), nullptr) << c.name;
    }
    RefPtr<Image> image(new Image());
    image->release();
    // The length is not zero, so the null pointer itself has to be refused.
    EXPECT_FALSE(image->initWithImageData(nullptr, 100));
    EXPECT_EQ(Texture::createWithImage(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr, Rect(0, 0, 3, 2), false), nullptr);
}

}  // namespace
