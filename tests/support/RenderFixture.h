// The fixture of the drawing tests: the engine fixture plus fresh file, texture, frame,
// animation and font registries over a temporary folder that serves as the only asset root and
// as the writable folder. Pictures and sheets are written there by the tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("qm_render_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "save");
        resetRegistries();
        engine::FileUtils::getInstance()->setAssetRoots({root.string()});
        engine::FileUtils::getInstance()->setWritablePath((root / "save").string());
        engine::resetLogOnce();
        engine::setLogCapture(&logLines);
    }
    void TearDown() override {
        engine::setLogCapture(nullptr);
        EngineTest::TearDown();
        resetRegistries();
        std::filesystem::remove_all(root);
    }
    static void resetRegistries() {
        engine::SpriteFrameCache::resetInstance();
        engine::AnimationCache::resetInstance();
        engine::TextureCache::resetInstance();
        engine::FontRegistry::resetInstance();
        engine::FileUtils::resetInstance();
    }

    std::string path(const std::string& relative) const { return (root / relative).string(); }

    void writeText(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << text;
    }

    // A PNG whose pixel (x, y), y down, is colorAt(x, y).
    void writePng(const std::string& relative, int width, int height,
                  const std::function<engine::Color4B(int, int)>& colorAt) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = colorAt(x, y);
                uint8_t* p = &pixels[static_cast<size_t>(y * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        auto* image = new engine::Image();
        ASSERT_TRUE(image->initWithRawData(width, height, std::move(pixels)));
        ASSERT_TRUE(image->saveToPNG(path(relative)));
        image->release();
    }

    void writeSolidPng(const std::string& relative, int width, int height, engine::Color4B color) const {
        writePng(relative, width, height, [color](int, int) { return color; });
    }

    // A screen of `width` × `height` pixels showing exactly that many design units.
    void useScreen(float width, float height) {
        director->setFrameSize({width, height});
        director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ExactFit);
    }

    // The running scene drawn offscreen at the frame size (autoreleased).
    engine::Image* capture() {
        engine::Size frame = director->getFrameSize();
        return engine::renderToImage(director->buildDrawList(), frame);
    }

public:
    // The pixel at (x, y) of an image, y down from the top-left.
    static engine::Color4B pixel(const engine::Image* image, int x, int y) {
        const uint8_t* p = &image->getData()[static_cast<size_t>(y * image->getWidth() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel at design point (x, y), y up, of a capture made with useScreen.
    static engine::Color4B pixelAtDesign(const engine::Image* image, float x, float y) {
        return pixel(image, static_cast<int>(x), image->getHeight() - 1 - static_cast<int>(y));
    }

protected:
    // Log lines that contain `text`.
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path root;
    std::vector<std::string> logLines;
};
