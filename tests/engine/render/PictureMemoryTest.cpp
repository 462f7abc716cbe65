// Pictures decoded when first needed, sheets spread over pages, decoding ahead on the workers,
// and the texture cache's memory: the budget, scene changes, the low-memory signal.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlApplicationLoop.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// A sheet of two pages: "left.png" (red, 8 × 4) on page 0, "right.png" (blue, 4 × 6, stored
// turned) on page 1. `extra` adds frames as they are written.
std::string twoPageSheet(const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "  <key>frames</key>\n  <dict>\n"
           "    <key>left.png</key><dict><key>frame</key><string>{{0,0},{8,4}}</string>"
           "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{8,4}</string></dict>\n"
           "    <key>right.png</key><dict><key>frame</key><string>{{2,2},{4,6}}</string>"
           "<key>offset</key><string>{1,0}</string><key>page</key><integer>1</integer><key>rotated</key><true/>"
           "<key>sourceSize</key><string>{6,6}</string></dict>\n" +
           extra +
           "  </dict>\n  <key>metadata</key>\n  <dict>\n"
           "    <key>format</key><integer>2</integer>\n"
           "    <key>pages</key><array>\n"
           "      <dict><key>size</key><string>{16,8}</string><key>textureFileName</key><string>two_0.png</string></dict>\n"
           "      <dict><key>size</key><string>{10,10}</string><key>textureFileName</key><string>two_1.png</string></dict>\n"
           "    </array>\n"
           "    <key>textureFileName</key><string>two_0.png</string>\n"
           "  </dict>\n</dict>\n</plist>\n";
}

// Needs the pixels of what it draws, and copies each texture once, as a window's renderer
// does; counts the copies.
class CopyingBackend final : public RenderBackend {
public:
    void present(const DrawList& list, Rect) override {
        for (const DrawCommand& command : list.commands())
            if (command.texture) upload(command.texture);
    }
    void upload(const Texture* texture) override {
        if (texture->getBackendOwner() == this || texture->getPixels().empty()) return;
        texture->setBackendHandle(this, this, [](void*, void*, const Texture*) {});
        ++copies;
        if (texture->isReloadable()) texture->releasePixels();
    }
    int copies = 0;
};

// A scene that names its sheets and counts its frames.
class NamingScene : public Scene {
public:
    static NamingScene* create(std::vector<std::string> sheets) {
        auto* scene = createAutoreleased<NamingScene>();
        scene->sheets_ = std::move(sheets);
        scene->scheduleUpdate();
        return scene;
    }
    std::vector<std::string> requiredSheets() const override { return sheets_; }
    void update(float) override { ++frames; }
    int frames = 0;

private:
    std::vector<std::string> sheets_;
};

class PictureMemoryTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        FileUtils::getInstance()->addSearchPath("artworks");
        frames = SpriteFrameCache::getInstance();
        textures = TextureCache::getInstance();
    }
    void TearDown() override {
        director->setRenderBackend(nullptr);
        RenderTest::TearDown();
    }
    void writeTwoPageSheet() {
        writeSolidPng("artworks/plist/two_0.png", 16, 8, kRed);
        writeSolidPng("artworks/plist/two_1.png", 10, 10, kBlue);
        writeText("artworks/plist/two.plist", twoPageSheet());
    }
    // A one-page sheet "NAME.plist" of one frame "NAME.png", solid `color`, w × h.
    void writeOneFrameSheet(const std::string& name, int w, int h, Color4B color) {
        writeSolidPng("artworks/plist/" + name + ".png", w, h, color);
        const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        writeText("artworks/plist/" + name + ".plist",
                  "<plist><dict><key>frames</key><dict><key>" + name + ".png</key><dict><key>frame</key><string>{{0,0}," +
                      size + "}</string></dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" +
                      name + ".png</string><key>size</key><string>" + size + "</string></dict></dict></plist>");
    }
    Texture* pageOf(const std::string& frame) { return frames->findSpriteFrame(frame)->getTexture(); }

    SpriteFrameCache* frames = nullptr;
    TextureCache* textures = nullptr;
};

TEST_F(PictureMemoryTest, ASheetLoadsItsFramesAndPageSizesWithoutDecodingAPicture) {
    writeTwoPageSheet();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("plist/two.plist"));
    EXPECT_EQ(textures->decodeCount(), 0u);
    struct Case {
        const char* frame;
        int pageWidth;
        bool rotated;
        Size original;
    };
    const Case cases[] = {{"left.png", 16, false, {8, 4}}, {"right.png", 10, true, {6, 6}}};
    for (const Case& c : cases) {
        SpriteFrame* frame = frames->findSpriteFrame(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), c.pageWidth) << c.frame;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.frame;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.frame;
        EXPECT_FALSE(frame->getTexture()->hasPixels()) << c.frame;
        // A sprite has its size at once.
        EXPECT_EQ(Sprite::createWithSpriteFrameName(c.frame)->getContentSize(), c.original) << c.frame;
    }
    EXPECT_EQ(frames->getSheetTextures("plist/two.plist").size(), 2u);

    // Headless frames draw nothing, so they decode nothing.
    director->getRunningScene()->addChild(Sprite::createWithSpriteFrameName("left.png"));
    director->getRunningScene()->addChild(Sprite::createWithSpriteFrameName("right.png"));
    runFrames(3);
    EXPECT_EQ(textures->decodeCount(), 0u);

    // A pixel read decodes that page alone; a capture decodes what it shows.
    EXPECT_EQ(pageOf("right.png")->getPixel(0, 0), kBlue);
    EXPECT_EQ(textures->decodeCount(), 1u);
    EXPECT_FALSE(pageOf("left.png")->hasPixels());
    useScreen(16, 16);
    ASSERT_NE(capture(), nullptr);
    EXPECT_EQ(textures->decodeCount(), 2u);

    // Removing the sheet lets go of both pages.
    frames->removeSpriteFramesFromFile("plist/two.plist");
    EXPECT_EQ(textures->getTextureForKey("artworks/plist/two_0.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("artworks/plist/two_1.png"), nullptr);
}

TEST_F(PictureMemoryTest, PagesThatCannotBeReadCostOnlyTheirOwnFrames) {
    struct Case {
        const char* what;
        bool writeFirst, writeSecond;
        std::string extraFrame;
        bool loads;
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {"a missing second page", true, false, "", true, {"left.png"}, {"right.png"}},
        {"a missing first page", false, true, "", true, {"right.png"}, {"left.png"}},
        {"no page at all", false, false, "", false, {}, {"left.png", "right.png"}},
        {"a frame on a page past the last", true, true,
         "<key>far.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>page</key><integer>2</integer></dict>",
         true, {"left.png", "right.png"}, {"far.png"}},
        {"a frame outside its page", true, true,
         "<key>wide.png</key><dict><key>frame</key><string>{{10,0},{8,4}}</string></dict>", true,
         {"left.png", "right.png"}, {"wide.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteFrameCache::resetInstance();
        TextureCache::resetInstance();
        frames = SpriteFrameCache::getInstance();
        std::filesystem::remove_all(path("artworks/plist"));
        if (c.writeFirst) writeSolidPng("artworks/plist/two_0.png", 16, 8, kRed);
        if (c.writeSecond) writeSolidPng("artworks/plist/two_1.png", 10, 10, kBlue);
        writeText("artworks/plist/two.plist", twoPageSheet(c.extraFrame));
        resetLogOnce();
        logLines.clear();
        EXPECT_EQ(frames->addSpriteFramesWithFile("plist/two.plist"), c.loads);
        for (const char* name : c.present) EXPECT_NE(frames->findSpriteFrame(name), nullptr) << name;
        for (const char* name : c.absent) EXPECT_EQ(frames->findSpriteFrame(name), nullptr) << name;
        EXPECT_EQ(logCount("sprite sheet "), 1);
    }
}

TEST_F(PictureMemoryTest, APictureThatNoLongerDecodesIsLoggedOnceAndDrawsNothing) {
    // A whole header, then the file stops: measured at load, refused when decoded.
    writeSolidPng("artworks/broken.png", 32, 32, kGreen);
    std::ifstream in(path("artworks/broken.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    writeText("artworks/broken.png", bytes.substr(0, 40));
    Texture* texture = textures->addImage("broken.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 32);
    EXPECT_TRUE(texture->getPixels().empty());
    EXPECT_TRUE(texture->getPixels().empty());
    EXPECT_TRUE(texture->hasFailedToDecode());
    EXPECT_EQ(logCount("broken.png"), 1);
    EXPECT_EQ(texture->getPixel(1, 1).a, 0);

    CopyingBackend backend;
    director->setRenderBackend(&backend);
    director->getRunningScene()->addChild(Sprite::createWithTexture(texture));
    runFrames(2);
    EXPECT_EQ(backend.copies, 0);
    useScreen(32, 32);
    EXPECT_NE(capture(), nullptr);
    EXPECT_EQ(logCount("broken.png"), 1);
}

TEST_F(PictureMemoryTest, WorkersDecodeAheadAndThisThreadTakesOverWhatItNeedsFirst) {
    std::vector<const Texture*> pages;
    for (int i = 0; i < 6; ++i) {
        writeSolidPng("artworks/p" + std::to_string(i) + ".png", 64, 64, i % 2 ? kRed : kBlue);
        pages.push_back(textures->addImage("p" + std::to_string(i) + ".png"));
    }
    textures->prefetch(pages);
    // A pixel wanted now is not left waiting behind the queue.
    EXPECT_EQ(pages[5]->getPixel(3, 3), kRed);
    textures->decodeAll(pages);
    EXPECT_TRUE(textures->isDecoded(pages));
    textures->collectDecoded();
    EXPECT_EQ(textures->pendingDecodes(), 0u);
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->getPixel(0, 0), i % 2 ? kRed : kBlue) << i;
    EXPECT_EQ(textures->decodeCount(), pages.size());
    // Asked again, nothing is decoded again.
    textures->prefetch(pages);
    EXPECT_EQ(textures->pendingDecodes(), 0u);
}

TEST_F(PictureMemoryTest, OverTheBudgetTheLeastRecentlyDrawnGoFirstNeverTheRecentOnesNorThoseKept) {
    std::vector<Texture*> pages;
    for (int i = 0; i < 4; ++i) {
        writeSolidPng("artworks/q" + std::to_string(i) + ".png", 32, 32, kRed);
        pages.push_back(textures->addImage("q" + std::to_string(i) + ".png"));
        pages.back()->getPixels();
        pages.back()->markUsed(10 + 100 * i);
    }
    constexpr size_t kPage = 32 * 32 * 4;
    EXPECT_EQ(textures->residentBytes(), 4 * kPage);
    textures->setMemoryBudget(2 * kPage);
    // Page 0 was drawn longest ago but is kept for a scene to come; 1 and 2 go; 3 was drawn
    // less than a second of frames ago.
    textures->trimToBudget(330, {pages[0]});
    EXPECT_TRUE(pages[0]->hasPixels());
    EXPECT_FALSE(pages[1]->hasPixels());
    EXPECT_FALSE(pages[2]->hasPixels());
    EXPECT_TRUE(pages[3]->hasPixels());
    EXPECT_EQ(textures->residentBytes(), 2 * kPage);
    // One let go decodes again when next needed.
    EXPECT_EQ(pages[1]->getPixel(0, 0), kRed);
    EXPECT_EQ(textures->decodeCount(), 5u);
    // A page the backend holds, decoded again (for a hit test), gives up its pixels first and
    // keeps its copy.
    CopyingBackend backend;
    backend.upload(pages[3]);
    pages[3]->getPixels();
    textures->setMemoryBudget(kPage * 2 + kPage / 2);
    textures->trimToBudget(331);
    EXPECT_FALSE(pages[3]->hasPixels());
    EXPECT_EQ(pages[3]->getBackendOwner(), &backend);
    // Textures made from pixels have nothing to decode again from: they are never let go.
    Texture* made = Texture::createWithPixels(2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_FALSE(made->releasePixels());
    EXPECT_FALSE(made->unload());
    EXPECT_TRUE(made->hasPixels());
}

TEST_F(PictureMemoryTest, ANamedSheetDecodesWhileTheSceneBeforeRunsAndWhatNoSceneShowsGoesAfter) {
    writeTwoPageSheet();
    writeOneFrameSheet("old", 8, 8, kGreen);
    frames->addSpriteFramesWithFile("plist/two.plist");
    frames->addSpriteFramesWithFile("plist/old.plist");
    CopyingBackend backend;
    director->setRenderBackend(&backend);
    NamingScene* before = NamingScene::create({"plist/old.plist"});
    before->addChild(Sprite::createWithSpriteFrameName("old.png"));
    director->replaceScene(before);
    Texture* old = pageOf("old.png");
    // The change waits for the workers (here made certain by waiting for them), then the
    // pages are copied at the start of the frame in which the new scene takes over.
    textures->decodeAll({old});
    runFrames(1);
    ASSERT_EQ(director->getRunningScene(), before);
    EXPECT_EQ(old->getBackendOwner(), &backend);
    EXPECT_FALSE(old->hasPixels());  // the backend has its copy

    NamingScene* after = NamingScene::create({"plist/two.plist"});
    after->addChild(Sprite::createWithSpriteFrameName("left.png"));
    director->replaceScene(after);
    EXPECT_EQ(textures->pendingDecodes() + (pageOf("left.png")->hasPixels() ? 1 : 0) +
                  (pageOf("right.png")->hasPixels() ? 1 : 0),
              2u);
    textures->decodeAll({pageOf("left.png"), pageOf("right.png")});
    runFrames(1);
    ASSERT_EQ(director->getRunningScene(), after);
    // Both named pages came ahead (the one drawn and the one not), copied; the old scene's is gone.
    EXPECT_EQ(pageOf("left.png")->getBackendOwner(), &backend);
    EXPECT_EQ(pageOf("right.png")->getBackendOwner(), &backend);
    EXPECT_EQ(old->getBackendOwner(), nullptr);
    EXPECT_FALSE(old->hasPixels());
    EXPECT_EQ(after->frames, 1);
}

TEST_F(PictureMemoryTest, SheetsNamedBeyondTheBudgetAreLeftToTheirFirstDraw) {
    writeOneFrameSheet("first", 32, 32, kRed);
    writeOneFrameSheet("second", 32, 32, kBlue);
    CopyingBackend backend;
    director->setRenderBackend(&backend);
    textures->setMemoryBudget(32 * 32 * 4 + 100);
    director->replaceScene(NamingScene::create({"plist/first.plist", "plist/second.plist"}));
    // Only the first fits: only it waits for a worker (or has been decoded by one).
    EXPECT_TRUE(pageOf("first.png")->hasPixels() || textures->pendingDecodes() == 1);
    textures->decodeAll({pageOf("first.png")});
    EXPECT_FALSE(pageOf("second.png")->hasPixels());
    EXPECT_EQ(textures->pendingDecodes(), 0u);
}

TEST_F(PictureMemoryTest, AHeadlessSceneChangeTakesOverAtOnceAndDecodesNothing) {
    writeTwoPageSheet();
    NamingScene* next = NamingScene::create({"plist/two.plist"});
    director->replaceScene(next);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    // The sheet named but not yet loaded was loaded for it, and nothing decoded.
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("plist/two.plist"));
    EXPECT_EQ(textures->decodeCount(), 0u);
}

// The platform's low-memory signal reaches the engine through the window's events: decoded
// pictures go, and the backend's copies of those not on screen.
class LowMemoryApplication final : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(PictureMemoryTest, TheLowMemorySignalLetsGoOfEveryPictureThatCanBeMadeAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    writeOneFrameSheet("shown", 8, 8, kRed);
    writeOneFrameSheet("hidden", 8, 8, kBlue);
    frames->addSpriteFramesWithFile("plist/shown.plist");
    frames->addSpriteFramesWithFile("plist/hidden.plist");
    SdlApplicationLoop loop;
    ASSERT_TRUE(loop.open({})) << SDL_GetError();
    LowMemoryApplication app;
    ASSERT_TRUE(loop.launch(app));
    director->getRunningScene()->addChild(Sprite::createWithSpriteFrameName("shown.png"));
    Sprite* hidden = Sprite::createWithSpriteFrameName("hidden.png");
    director->getRunningScene()->addChild(hidden);
    ASSERT_TRUE(loop.step(1.0f / 60));
    hidden->setVisible(false);
    ASSERT_TRUE(loop.step(1.0f / 60));
    Texture* shownPage = pageOf("shown.png");
    Texture* hiddenPage = pageOf("hidden.png");
    shownPage->getPixels();
    hiddenPage->getPixels();
    ASSERT_NE(hiddenPage->getBackendOwner(), nullptr);

    SDL_Event event{};
    event.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&event);
    ASSERT_TRUE(loop.step(1.0f / 60));
    // What the last frame showed keeps its copy; nothing keeps decoded pixels.
    EXPECT_FALSE(shownPage->hasPixels());
    EXPECT_NE(shownPage->getBackendOwner(), nullptr);
    EXPECT_FALSE(hiddenPage->hasPixels());
    EXPECT_EQ(hiddenPage->getBackendOwner(), nullptr);
    // Shown again, it comes back.
    hidden->setVisible(true);
    ASSERT_TRUE(loop.step(1.0f / 60));
    EXPECT_NE(hiddenPage->getBackendOwner(), nullptr);
}

TEST_F(PictureMemoryTest, TheWindowsScreenshotIsReadBackWithoutDecodingAnythingAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    writeOneFrameSheet("shown", 8, 8, kRed);
    frames->addSpriteFramesWithFile("plist/shown.plist");
    SdlApplicationLoop loop;
    SdlApplicationLoop::Options options;
    options.screenshot = path("shot/last.png");
    ASSERT_TRUE(loop.open(options)) << SDL_GetError();
    LowMemoryApplication app;
    ASSERT_TRUE(loop.launch(app));
    Sprite* sprite = Sprite::createWithSpriteFrameName("shown.png");
    sprite->setScale(40);
    sprite->setPosition(director->getWinSize().width / 2, director->getWinSize().height / 2);
    director->getRunningScene()->addChild(sprite);
    ASSERT_TRUE(loop.step(1.0f / 60));
    EXPECT_FALSE(pageOf("shown.png")->hasPixels());  // the window has its copy
    const size_t decoded = textures->decodeCount();
    loop.requestClose();
    EXPECT_FALSE(loop.screenshotFailed());
    EXPECT_EQ(textures->decodeCount(), decoded);
    Image* shot = Image::create();
    ASSERT_TRUE(shot->initWithImageFile(path("shot/last.png")));
    EXPECT_EQ(pixel(shot, shot->getWidth() / 2, shot->getHeight() / 2), kRed);
}

}  // namespace
