#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

// One frame entry of a sheet, kept as the literal strings of the property list so that a test can
// write exactly the text it wants parsed.
struct SheetFrame {
    const char* name;
    const char* frame;  // "{{x,y},{w,h}}", the upright size even when stored turned
    // The distance from the centre of the original picture to the centre of the trimmed one, with
    // y up. For "t.png" the margins give ((8 - 2) / 2, (3 - 7) / 2) = (3, -2).
    const char* offset;
    bool rotated;
    // Where the trimmed part sits in the original, measured from its top left, so the 8 and 7 of
    // "t.png" are its left and top margins.
    const char* sourceColorRect;
    const char* sourceSize;
};

// A property-list sheet as the atlas packer writes it (format 2).
std::string sheetText(const std::vector<SheetFrame>& frames, const std::string& texture,
                      const char* size = "{64,32}") {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Values go in without escaping, so names and texture files passed here must not contain XML
    // markup characters.
    for (const SheetFrame& f : frames) {
        s += std::string("    <key>") + f.name + "</key>\n    <dict>\n";
        s += std::string("      <key>frame</key><string>") + f.frame + "</string>\n";
        s += std::string("      <key>offset</key><string>") + f.offset + "</string>\n";
        s += std::string("      <key>rotated</key>") + (f.rotated ? "<true/>" : "<false/>") + "\n";
        s += std::string("      <key>sourceColorRect</key><string>") + f.sourceColorRect + "</string>\n";
        s += std::string("      <key>sourceSize</key><string>") + f.sourceSize + "</string>\n";
        s += "    </dict>\n";
    }
    // The texture name appears under both keys, and the tests write the picture in the same folder
    // as the sheet.
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n"
         "    <key>format</key><integer>2</integer>\n"
         "    <key>realTextureFileName</key><string>" + texture + "</string>\n"
         "    <key>size</key><string>" + size + "</string>\n"
         "    <key>smartupdate</key><string>$TexturePacker:SmartUpdate:0$</string>\n"
         "    <key>textureFileName</key><string>" + texture + "</string>\n"
         "  </dict>\n</dict>\n</plist>\n";
    return s;
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

// The game's sheet: "a.png" a red 16 × 8 block; "r.png" an 8 × 4 picture, green on its left
// half and blue on its right, stored a quarter turn clockwise (so 4 wide and 8 high in the
// texture, green on top); "t.png" a yellow 10 × 10 block trimmed out of a 20 × 20 original
// whose transparent margins were 8 left, 2 right, 7 top and 3 bottom.
const std::vector<SheetFrame> kGameFrames = {
    {"a.png", "{{0,0},{16,8}}", "{0,0}", false, "{{0,0},{16,8}}", "{16,8}"},
    {"r.png", "{{16,0},{8,4}}", "{0,0}", true, "{{0,0},{8,4}}", "{8,4}"},
    {"t.png", "{{32,0},{10,10}}", "{3,-2}", false, "{{8,7},{10,10}}", "{20,20}"},
};

// Bounds are half open, so "r.png" covers x 16 to 19 and y 0 to 7, and (18, 5) is blue. The space
// between the frames is transparent, so a wrong rectangle shows up as missing colour.
Color4B gameSheetPixel(int x, int y) {
    if (x < 16 && y < 8) return kRed;
    if (x >= 16 && x < 20 && y < 8) return y < 4 ? kGreen : kBlue;
    if (x >= 32 && x < 42 && y < 10) return kYellow;
    return kClear;
}

class SpriteFrameCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // With this search path, "plist/game.plist" resolves to the file written as
        // artworks/plist/game.plist.
        FileUtils::getInstance()->addSearchPath("artworks");
        cache = SpriteFrameCache::getInstance();
    }
    // Only writes the files; a test still has to load the sheet, which lets it choose when that
    // happens.
    void writeGameSheet() {
        writePng("artworks/plist/game.png", 64, 32, gameSheetPixel);
        writeText("artworks/plist/game.plist", sheetText(kGameFrames, "game.png"));
    }
    SpriteFrameCache* cache = nullptr;
};

TEST_F(SpriteFrameCacheTest, FramesCarryTheirRectangleTurnOffsetAndOriginalSize) {
    writeGameSheet();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/game.plist"));
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    const Case cases[] = {
        {"a.png", Rect(0, 0, 16, 8), false, {0, 0}, {16, 8}},
        {"r.png", Rect(16, 0, 8, 4), true, {0, 0}, {8, 4}},
        {"t.png", Rect(32, 0, 10, 10), false, {3, -2}, {20, 20}},
    };
    for (const Case& c : cases) {
        SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        // For "r.png" the rectangle keeps the upright size 8 × 4, although the picture covers 4 ×
        // 8 pixels of the texture.
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);
    }
    EXPECT_EQ(cache->frameCount(), 3u);
    // The frames of one sheet share its texture.
    EXPECT_EQ(cache->findSpriteFrame("a.png")->getTexture(), cache->findSpriteFrame("t.png")->getTexture());
}

TEST_F(SpriteFrameCacheTest, ATurnedFrameAtThePagesCornerCoversTheScreenInACapture) {
    // A background stored turned in the far corner of its page, drawn larger than the screen
    // (a phone's backdrop on a tablet's frame): the capture draws it whole and upright.
    const std::vector<SheetFrame> frames = {{"bg.png", "{{8,8},{24,16}}", "{0,0}", true, "{{0,0},{24,16}}", "{24,16}"}};
    writePng("artworks/plist/edge.png", 24, 32, [](int x, int y) {
        if (x < 8 || y < 8) return kClear;
        return y < 20 ? kGreen : kBlue;  // turned: the picture's left half is the top of its cell
    });
    writeText("artworks/plist/edge.plist", sheetText(frames, "edge.png", "{24,32}"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/edge.plist"));
    useScreen(64, 48);
    Sprite* backdrop = Sprite::createWithSpriteFrameName("bg.png");
    backdrop->setScale(3.5f);
    backdrop->setPosition(32, 24);
    scene->addChild(backdrop);
    Image* shot = capture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(pixelAtDesign(shot, 2, 24), kGreen);
    EXPECT_EQ(pixelAtDesign(shot, 61, 24), kBlue);
    EXPECT_EQ(pixelAtDesign(shot, 20, 1), kGreen);
    EXPECT_EQ(pixelAtDesign(shot, 44, 46), kBlue);
}

TEST_F(SpriteFrameCacheTest, TurnedAndTrimmedFramesDrawUprightInTheirOriginalBox) {
    writeGameSheet();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/game.plist"));
    useScreen(64, 64);

    // The turned picture, four times its size: green on the left, blue on the right.
    Sprite* turned = Sprite::createWithSpriteFrameName("r.png");
    EXPECT_EQ(turned->getContentSize(), Size(8, 4));
    turned->setAnchorPoint({0, 0});
    turned->setPosition(10, 10);
    // Scaled from 8 × 4 to 32 × 16, the picture covers x 10 to 42 and y 10 to 26, and its colours
    // meet at x = 26. The samples at 24 and 30 lie on either side of that line.
    turned->setScale(4);
    scene->addChild(turned);

    // The trimmed picture sits in its 20 × 20 box where its margins put it.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("t.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 20));
    const auto& quad = trimmed->getPolygonInfo().vertices;
    // The corners are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(quad.size(), 4u);
    // The first corner is the bottom left, set by the left margin 8 and the bottom margin 3. The
    // last is the opposite corner, 10 units further each way.
    EXPECT_EQ(quad[0], Vec2(8, 3));
    EXPECT_EQ(quad[3], Vec2(18, 13));
    trimmed->setAnchorPoint({0, 0});
    // The box spans 40 to 60 both ways, so the yellow part covers x 48 to 58 and y 43 to 53. The
    // samples at x = 45 and y = 41 fall in its margins.
    trimmed->setPosition(40, 40);
    scene->addChild(trimmed);

    Image* shot = capture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(pixelAtDesign(shot, 14, 18), kGreen);
    EXPECT_EQ(pixelAtDesign(shot, 24, 18), kGreen);
    EXPECT_EQ(pixelAtDesign(shot, 30, 18), kBlue);
    EXPECT_EQ(pixelAtDesign(shot, 40, 12), kBlue);
    EXPECT_EQ(pixelAtDesign(shot, 14, 28), kBlack);  // above the turned picture
    EXPECT_EQ(pixelAtDesign(shot, 53, 48), kYellow);
    EXPECT_EQ(pixelAtDesign(shot, 45, 48), kBlack);  // the trimmed left margin
    EXPECT_EQ(pixelAtDesign(shot, 53, 41), kBlack);  // the trimmed bottom margin

    // Mirrored, the trimmed picture moves to the other side of its box.
    trimmed->setFlippedX(true);
    // Flipping swaps the side margins, so the left edge moves from 8 to the old right margin, 20 -
    // 18 = 2. The bottom margin stays 3.
    EXPECT_EQ(trimmed->getPolygonInfo().vertices[0], Vec2(2, 3));
    turned->setFlippedX(true);
    shot = capture();
    EXPECT_EQ(pixelAtDesign(shot, 14, 18), kBlue);
    EXPECT_EQ(pixelAtDesign(shot, 40, 12), kGreen);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyTheFramesItStillProvides) {
    // Each sheet gets its own solid colour, so one pixel is enough to tell which sheet a frame
    // came from.
    writePng("artworks/plist/lang_ja-1.png", 8, 8, [](int, int) { return kRed; });
    writePng("artworks/plist/lang_zh-1.png", 8, 8, [](int, int) { return kBlue; });
    // Both sheets provide "title.png", while "ja_only.png" is in this one alone. The removal below
    // has to treat these two names differently.
    writeText("artworks/plist/lang_ja-1.plist",
              sheetText({{"title.png", "{{0,0},{8,8}}", "{0,0}", false, "{{0,0},{8,8}}", "{8,8}"},
                         {"ja_only.png", "{{0,0},{4,4}}", "{0,0}", false, "{{0,0},{4,4}}", "{4,4}"}},
                        "lang_ja-1.png", "{8,8}"));
    writeText("artworks/plist/lang_zh-1.plist",
              sheetText({{"title.png", "{{0,0},{8,8}}", "{0,0}", false, "{{0,0},{8,8}}", "{8,8}"}},
                        "lang_zh-1.png", "{8,8}"));

    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/lang_ja-1.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/lang_ja-1.plist"));  // loaded once
    Sprite* shown = Sprite::createWithSpriteFrameName("title.png");
    Texture* japanese = shown->getTexture();

    // The language changes: the new sheet comes in before the old one goes.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/lang_zh-1.plist"));
    // By now "title.png" belongs to the newer sheet and must stay, while "ja_only.png" still
    // belongs to the removed one and must go.
    cache->removeSpriteFramesFromFile("plist/lang_ja-1.plist");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("plist/lang_ja-1.plist"));
    ASSERT_NE(cache->findSpriteFrame("title.png"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("title.png")->getTexture()->getPixel(0, 0), kBlue);
    EXPECT_EQ(cache->findSpriteFrame("ja_only.png"), nullptr);
    // A sprite still showing the old picture keeps it alive.
    EXPECT_EQ(shown->getTexture(), japanese);
    EXPECT_EQ(japanese->getPixel(0, 0), kRed);

    // This sheet is now the provider of "title.png", so removing it leaves the name with no frame.
    cache->removeSpriteFramesFromFile("plist/lang_zh-1.plist");
    EXPECT_EQ(cache->findSpriteFrame("title.png"), nullptr);
    // And back: a removed sheet can be loaded again.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/lang_ja-1.plist"));
    ASSERT_NE(cache->findSpriteFrame("title.png"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("title.png")->getTexture()->getPixel(0, 0), kRed);
}

TEST_F(SpriteFrameCacheTest, AMissingFrameDrawsAVisiblePlaceholderAndIsLoggedOnce) {
    writeGameSheet();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/game.plist"));
    useScreen(64, 64);
    Sprite* missing = Sprite::createWithSpriteFrameName("UI/btn_nothing.png");
    ASSERT_NE(missing, nullptr);
    Sprite* again = Sprite::createWithSpriteFrameName("UI/btn_nothing.png");
    Sprite* changed = Sprite::createWithSpriteFrameName("a.png");
    // This sprite starts with a real frame, so the placeholder must replace its 16 × 8 size as
    // well as its picture.
    changed->setSpriteFrame("UI/btn_nothing.png");
    for (Sprite* sprite : {missing, again, changed}) {
        EXPECT_TRUE(sprite->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    }
    // Three requests for the same name, two by creation and one by change, share a single log
    // line.
    EXPECT_EQ(logCount("UI/btn_nothing.png"), 1);

    missing->setAnchorPoint({0, 0});
    missing->setPosition(0, 0);
    scene->addChild(missing);
    Image* shot = capture();
    // A magenta and black checker of 8-unit cells, magenta in the top-left corner.
    const Color4B magenta(255, 0, 255, 255);
    // Counting cells from the top left, a cell is magenta when its column plus row is even. The
    // point (12, 4) is column 1, row 3, so it is magenta, while (4, 4) is column 0, row 3, so it
    // is black.
    EXPECT_EQ(pixelAtDesign(shot, 4, 28), magenta);
    EXPECT_EQ(pixelAtDesign(shot, 12, 28), kBlack);
    EXPECT_EQ(pixelAtDesign(shot, 12, 20), magenta);
    EXPECT_EQ(pixelAtDesign(shot, 12, 4), magenta);
    EXPECT_EQ(pixelAtDesign(shot, 4, 4), kBlack);
    EXPECT_EQ(pixelAtDesign(shot, 44, 4), kBlack);  // nothing past its 32 units

    // Once a sheet provides the frame, the sprite shows it.
    missing->setSpriteFrame("a.png");
    EXPECT_FALSE(missing->isPlaceholder());
    EXPECT_EQ(missing->getContentSize(), Size(16, 8));
}

TEST_F(SpriteFrameCacheTest, MissingPicturesShowThePlaceholderAndAreLoggedOnce) {
    Sprite* file = Sprite::create("black.png");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isPlaceholder());
    // The sprite itself is not needed; the second request is there to show that the log line isn't
    // repeated.
    Sprite::create("black.png");
    EXPECT_EQ(logCount("black.png"), 1);
    // A picture file that exists is shown whole.
    writeSolidPng("artworks/none.png", 3, 5, kYellow);
    // The bare name is found through the artworks search path, and the unequal sides would reveal
    // a swapped width and height.
    Sprite* found = Sprite::create("none.png");
    EXPECT_FALSE(found->isPlaceholder());
    EXPECT_EQ(found->getContentSize(), Size(3, 5));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsFailWithOneLogLineAndAddNoFrames) {
    // The picture is written without its sheet. The partial sheet at the end needs it, while
    // "elsewhere.png" in the table is not written at all.
    writePng("artworks/plist/game.png", 64, 32, gameSheetPixel);
    struct Case {
        const char* file;
        std::string text;  // empty: the file is not written
        const char* logged;
    };
    const Case cases[] = {
        {"plist/absent.plist", "", "plist/absent.plist"},
        {"plist/junk.plist", "this is not a property list", "junk.plist"},
        {"plist/noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "noframes.plist"},
        {"plist/notexture.plist", sheetText(kGameFrames, "elsewhere.png"), "notexture.plist"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) writeText(std::string("artworks/") + c.file, c.text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(c.file)) << c.file;
        // The second attempt must fail as well, and it must not add another log line.
        EXPECT_FALSE(cache->addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_EQ(logCount(c.logged), 1) << c.file;
        // This matters most for "notexture.plist", whose frames are well formed: without its
        // texture, none of them may be added.
        EXPECT_EQ(cache->frameCount(), 0u) << c.file;
    }

    // One frame without a rectangle is skipped; the others load.
    std::string text = sheetText(kGameFrames, "game.png");
    // The 14 is the length of the text being replaced. Only "r.png" has this rectangle, and
    // afterwards it has a position but no size.
    text.replace(text.find("{{16,0},{8,4}}"), 14, "{{16,0}}");
    writeText("artworks/plist/partial.plist", text);
    EXPECT_TRUE(cache->addSpriteFramesWithFile("plist/partial.plist"));
    // The two frames left are "a.png" and "t.png", so one bad entry does not make the whole sheet
    // fail.
    EXPECT_EQ(cache->frameCount(), 2u);
    EXPECT_EQ(cache->findSpriteFrame("r.png"), nullptr);
    EXPECT_EQ(logCount("r.png"), 1);
}

TEST_F(SpriteFrameCacheTest, FrameAnimationsShowFramesAtTheirTimesOnceOrLoopedAndCanBeReused) {
    writeGameSheet();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("plist/game.plist"));
    // The RefPtr keeps the animation alive while frames run, because it is played again at the end
    // of the test.
    RefPtr<Animation> walk = Animation::create();
    for (const char* name : {"a.png", "r.png", "t.png"}) walk->addSpriteFrameWithName(name);
    walk->setDelayPerUnit(0.1f);
    SpriteFrame* a = cache->findSpriteFrame("a.png");
    SpriteFrame* r = cache->findSpriteFrame("r.png");
    SpriteFrame* t = cache->findSpriteFrame("t.png");

    Sprite* once = Sprite::createWithSpriteFrameName("a.png");
    Sprite* looped = Sprite::createWithSpriteFrameName("a.png");
    scene->addChild(once);
    scene->addChild(looped);
    once->runAction(Animate::create(walk.get()));
    // Looping is set on a copy, so the original still plays once, both for the first sprite and
    // when it is reused later.
    RefPtr<Animation> loop = walk->clone();
    loop->setLoops(Animation::kLoopForever);
    looped->runAction(Animate::create(loop.get()));

    // Frames of 1/60 s: six frames reach 0.1 s.
    struct Step {
        int frames;
        SpriteFrame* once;
        SpriteFrame* looped;
    };
    // The frame counts add up to 1, 7, 13, 19 and 25, or about 0.02, 0.12, 0.22, 0.32 and 0.42 s.
    // The single frame at the start keeps the samples away from the changes at multiples of 0.1 s.
    // After 0.3 s the looped sprite starts again at a, while the other stays on t.
    const Step steps[] = {{1, a, a}, {6, r, r}, {6, t, t}, {6, t, a}, {6, t, r}};
    for (const Step& s : steps) {
        runFrames(s.frames);
        EXPECT_TRUE(once->isFrameDisplayed(s.once)) << s.frames;
        EXPECT_TRUE(looped->isFrameDisplayed(s.looped)) << s.frames;
    }
    // The animation that plays once has ended and been removed from its sprite, while the looping
    // one is still running.
    EXPECT_EQ(once->getNumberOfRunningActions(), 0);
    EXPECT_EQ(looped->getNumberOfRunningActions(), 1);

    // The retained animation plays again on another sprite after the first has gone.
    once->removeFromParent();
    runFrames(1);
    // Starting on "t.png" makes the last check meaningful: a can only be showing if the reused
    // animation has set it.
    Sprite* next = Sprite::createWithSpriteFrameName("t.png");
    scene->addChild(next);
    next->runAction(Animate::create(walk.get()));
    runFrames(1);
    EXPECT_TRUE(next->isFrameDisplayed(a));
}

}  // namespace
