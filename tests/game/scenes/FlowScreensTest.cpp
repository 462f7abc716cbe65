// Pictures of the start-up flow and of the skits for people to look at, kept in the build tree:
// screenshots/flow/ holds the splash, the language choice, the title page, an opening line, the
// map mid-walk, an ending line and the second-part logo at 450 x 800 and 768 x 1024 in English
// and Japanese, and both restore dialogs in all four languages; screenshots/stories_<code>.png
// is a contact sheet per language with one numbered picture of each story at its first staged
// line, then the two openings and the ending. The tests check that every picture was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/GameFonts.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "persistence/DataEncryptor.h"
#include "platform/GameServices.h"
#include "scenes/EndingScene.h"
#include "scenes/LanguageSelectScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/SelectScene.h"
#include "scenes/StoryScene.h"
#include "support/FakeGameServices.h"
#include "support/FlowFixture.h"

namespace {

using engine::Vec2;

// The code names the picture files and the test cases, so it has to be unique. Language and
// country are what the device reports: "zh" and "sh" share the language "zh" and differ by the
// country alone, TW or CN.
struct Language {
    const char* code;
    const char* language;
    const char* country;
    const char* button;
};
// The button numbers do not follow the order of the rows: Japanese is langBtn10. The flow pictures
// take rows 0 and 1 by index, so a new row belongs after these two.
constexpr Language kLanguages[] = {{"en", "en", "US", "langBtn0"},
                                   {"ja", "ja", "JP", "langBtn10"},
                                   {"zh", "zh", "TW", "langBtn1"},
                                   {"sh", "zh", "CN", "langBtn2"}};

// Creating "flow" makes the missing folders above it as well, and folders already there are no
// error. The path returned is the parent, so the flow pictures add "flow" themselves while the
// contact sheets go straight into it.
std::filesystem::path screenshots() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder / "flow");
    return folder;
}

class FlowScreens : public FlowTest {
protected:
    void TearDown() override {
        GameServicesPlugin::install(nullptr);
        FlowTest::TearDown();
    }
    // The old file goes first, because a picture left by an earlier run would otherwise satisfy
    // the check that the file exists. A failed picture is reported without ending the test, so the
    // later ones are still taken.
    void shoot(const std::string& name) {
        const auto path = screenshots() / "flow" / (name + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), pictureSize)) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    // The size pictures are taken at (the frame's own unless a test says).
    engine::Size pictureSize;
    // The condition is asked before each tap, so no tap is given once it holds. Reaching the limit
    // reports nothing: after 400 taps of 0.1 seconds, 40 seconds of play, the loop just ends and
    // the caller's next check has to notice it.
    void tapUntil(const char* area, const std::function<bool()>& done, int maxTaps = 400) {
        for (int i = 0; i < maxTaps && !done(); ++i) {
            tapNode(area);
            runSeconds(0.1f);
        }
    }
};

// --- The flow at two frames in English and Japanese ----------------------------------------------

struct Frame {
    const char* name;
    engine::Size size;
    bool tablet;
};
// The frame size is what the game lays itself out for, and the picture size is what the capture is
// written at. The two are separate settings, though the table below gives them the same values.
struct FlowShot {
    Frame frame;
    Language language;
    engine::Size picture;
};

class FlowPictures : public FlowScreens, public testing::WithParamInterface<FlowShot> {};

TEST_P(FlowPictures, FromTheSplashToTheSecondPartLogo) {
    const FlowShot& shot = GetParam();
    setFrame(shot.frame.size);
    bridge->tablet = shot.frame.tablet;
    pictureSize = shot.picture;
    useDevice(shot.language.language, shot.language.country);
    // For example "_450x800_en", which makes the first picture splash_450x800_en.png.
    const std::string suffix = std::string("_") + shot.frame.name + "_" + shot.language.code;

    start();
    runSeconds(1.5f);
    shoot("splash" + suffix);
    ASSERT_NE(runUntil<LanguageSelectScene>(3), nullptr);
    runSeconds(0.5f);
    shoot("language" + suffix);
    ASSERT_TRUE(tapNode(shot.language.button));
    auto* opening = runUntil<OpeningScene>(1);
    ASSERT_NE(opening, nullptr);
    runSeconds(3 + 11);
    shoot("title" + suffix);
    // These two taps come with no time between them, followed by 5.5 seconds of waiting and four
    // taps 0.3 seconds apart. The contact sheet repeats the same sequence for its first opening,
    // so a change in the opening's timing touches both places.
    tapNode("openingTap");
    tapNode("openingTap");
    runSeconds(5.5f);
    for (int i = 0; i < 4; ++i) {
        tapNode("openingTap");
        runSeconds(0.3f);
    }
    runSeconds(2.2f);
    shoot("opening_line" + suffix);
    // The loop stops as soon as the phase leaves Story, so no spare tap reaches the scene that
    // follows.
    tapUntil("openingTap", [&] { return opening->getPhase() != OpeningScene::Phase::Story; });
    auto* map = runUntil<SelectScene>(4);
    ASSERT_NE(map, nullptr);
    runSeconds(2.3f);
    shoot("map" + suffix);

    // After the eighth tower: the ending, then the second part.
    restartProcess();
    // The frame is set anew after the restart, before the saved state and the start. The picture
    // size is a member of the fixture and carries over.
    setFrame(shot.frame.size);
    saveFinishedPlayer();
    // Towers are counted from 0, so 7 is the eighth tower and 8 lies past it. With this save the
    // start leads to the ending instead of a battle.
    save(CURR_TOWER_KEY, 8);
    save(LAST_TOWER_KEY, 7);
    save(LAST_BOSS_KEY, 37);
    save(CHECK_0413_UPDATE_KEY, true);
    start();
    auto* ending = runUntil<EndingScene>(5);
    ASSERT_NE(ending, nullptr);
    runSeconds(4.5f);
    tapNode("endingTap");
    runSeconds(1.2f);
    shoot("ending_line" + suffix);
    tapUntil("endingTap", [&] { return ending->isLeaving(); });
    opening = runUntil<OpeningScene>(3);
    ASSERT_NE(opening, nullptr);
    runSeconds(3.2f);
    // This opening gets 600 taps, 60 seconds of play, where the first one has the usual 400.
    tapUntil("openingTap", [&] { return opening->getPhase() != OpeningScene::Phase::Story; }, 600);
    runSeconds(3);
    shoot("logo" + suffix);
}

const FlowShot kFlowShots[] = {{{"450x800", {450, 800}, false}, kLanguages[0], {450, 800}},
                               {{"450x800", {450, 800}, false}, kLanguages[1], {450, 800}},
                               {{"768x1024", {768, 1024}, true}, kLanguages[0], {768, 1024}},
                               {{"768x1024", {768, 1024}, true}, kLanguages[1], {768, 1024}}};
// Each x becomes an underscore in the test's name, so "450x800_en" turns into "450_800_en"; the
// picture files keep the x. Names must differ within the suite, which the pair of frame and
// language ensures.
INSTANTIATE_TEST_SUITE_P(Frames, FlowPictures, testing::ValuesIn(kFlowShots), [](const auto& info) {
    std::string name = std::string(info.param.frame.name) + "_" + info.param.language.code;
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
});

// --- The restore dialogs in four languages -------------------------------------------------------

class RestorePictures : public FlowScreens, public testing::WithParamInterface<Language> {};

TEST_P(RestorePictures, TheFailureAndTheSuccessDialog) {
    setFrame({450, 800});
    pictureSize = {450, 800};
    useDevice(GetParam().language, GetParam().country);
    // The plugin takes over the fake, so a plain pointer is kept before the move for steering its
    // answers. It is used only within this test, before TearDown installs null in its place.
    auto fake = std::make_unique<FakeGameServices>();
    FakeGameServices* services = fake.get();
    GameServicesPlugin::install(std::move(fake));
    start();
    ASSERT_NE(runUntil<LanguageSelectScene>(4), nullptr);
    // A failed tap leaves only this lambda, not the test. Five frames pass before the answer and
    // five after it, so that the request is under way first and the dialog is up afterwards.
    auto restore = [&] {
        ASSERT_TRUE(tapNode("btnCloudRestore"));
        runFrames(5);
        services->answerLoad();
        runFrames(5);
    };
    // The test has put nothing into the fake's games yet, so this answer brings the failure
    // dialog. The same steps bring the other one once an entry is there.
    restore();
    shoot(std::string("restore_failed_") + GetParam().code);
    ASSERT_TRUE(tapNode("cloudDialogClose"));
    runFrames(2);
    const std::string key = BuildSettings::get("storeCipherKey");
    auto* cipher = DataEncryptor::getInstance();
    // The field names stay plain and each value is encrypted on its own with the stored key. The
    // JSON is joined by hand, so the encrypted text has to be free of quotes and backslashes.
    services->games = {{"CloudDataJsonString", "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + cipher->encrypt("1712970000", key) +
                                                   "\",\"HERO_LEVEL_KEY\":\"" + cipher->encrypt("12", key) + "\"}"}};
    restore();
    shoot(std::string("restore_done_") + GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Languages, RestorePictures, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

// --- A contact sheet of the skits per language ---------------------------------------------------

// Cells of one sheet: the stage's band of each capture, side by side.
class ContactSheet {
public:
    // The rows are rounded up: 45 cells in 5 columns give (45 + 4) / 5 = 9 rows, and 46 would give
    // 10. At 640 x 300 that is 3200 x 2700 pixels of four bytes. Every byte starts at 24, alpha
    // too, which is what an unused cell shows.
    ContactSheet(int cellWidth, int cellHeight, int columns, int cells)
        : w_(cellWidth), h_(cellHeight), columns_(columns),
          pixels_(static_cast<size_t>(cellWidth * columns) * static_cast<size_t>(cellHeight * ((cells + columns - 1) / columns)) * 4, 24),
          rows_((cells + columns - 1) / columns) {}
    // Copies the part of `picture` whose top-left pixel is (x, y) into the next cell.
    void add(const engine::Image& picture, int x, int y) {
        // Cells fill from left to right, then downwards: with 5 columns of 640 x 300, the eighth
        // picture (count_ is 7) lands at (1280, 300). Callers keep to the number of cells given to
        // the constructor.
        const int cx = (count_ % columns_) * w_, cy = (count_ / columns_) * h_;
        const int width = w_ * columns_;
        for (int row = 0; row < h_; ++row)
            for (int col = 0; col < w_; ++col) {
                const int sx = x + col, sy = y + row;
                // Pixels outside the picture are skipped and keep the fill colour, so a band may
                // hang over an edge. The test comes before the casts, where a negative value would
                // turn into a huge index.
                if (sx < 0 || sy < 0 || sx >= picture.getWidth() || sy >= picture.getHeight()) continue;
                const size_t from = (static_cast<size_t>(sy) * static_cast<size_t>(picture.getWidth()) + static_cast<size_t>(sx)) * 4;
                const size_t to = (static_cast<size_t>(cy + row) * static_cast<size_t>(width) + static_cast<size_t>(cx + col)) * 4;
                std::copy_n(picture.getData().begin() + static_cast<long>(from), 4, pixels_.begin() + static_cast<long>(to));
            }
        ++count_;
    }
    bool save(const std::string& path) {
        auto* image = engine::Image::create();
        image->initWithRawData(w_ * columns_, h_ * rows_, pixels_);
        return image->saveToPNG(path);
    }
    int count() const { return count_; }

private:
    int w_, h_, columns_;
    std::vector<uint8_t> pixels_;
    // Declared after pixels_ and therefore initialised after it, which is why the constructor
    // works out the rows a second time for the buffer's size instead of reading this member.
    int rows_;
    int count_ = 0;
};

class StoryContactSheet : public FlowScreens, public testing::WithParamInterface<Language> {
protected:
    // Captures the screen with `number` written at the band's top-left corner, and adds the
    // band (640 x 300 design units from `bandBottomLeft`) to the sheet.
    void capture(ContactSheet& sheet, int number, Vec2 bandBottomLeft) {
        auto* director = engine::Director::getInstance();
        auto* label = engine::Label::createWithTTF(std::to_string(number), FONT_TEXT_BOLD, 28);
        label->enableOutline(engine::Color4B(20, 16, 40, 255), 3);
        label->setAnchorPoint({0, 1});
        label->setPosition(bandBottomLeft + Vec2(10, 290));
        director->getRunningScene()->addChild(label, 2000000);
        // The list is built while the number is in the scene, and the label is removed before the
        // check, which returns at once on failure. Otherwise the number would stay for the next
        // picture.
        engine::RefPtr<engine::Image> picture(engine::renderToImage(director->buildDrawList(), director->getFrameSize()));
        label->removeFromParent();
        ASSERT_TRUE(picture);
        // Design heights grow upwards and picture rows grow downwards, so the band's top edge, 300
        // above its bottom, gives the first row. The sheet copies without scaling, so band and
        // cell match only when one frame pixel is one design unit.
        const Vec2 topLeft = director->convertDesignPointToFrame(bandBottomLeft + Vec2(0, 300));
        sheet.add(*picture, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y));
    }
};

TEST_P(StoryContactSheet, OnePictureOfEachSkitAtItsFirstStagedLine) {
    setFrame({640, 1136});
    useDevice(GetParam().language, GetParam().country);
    ContactSheet sheet(640, 300, 5, STORY_COUNT + 3);
    saveFinishedPlayer();
    launchIntoBattle();
    for (int story = 1; story <= STORY_COUNT; ++story) {
        SCOPED_TRACE("story " + std::to_string(story));
        scene->setupAlbumStoryScene(albumEntryOfStory(story));
        StoryScene* player = scene->getStoryScene();
        ASSERT_NE(player, nullptr);
        int staged = 0;
        if (!STORY_STAGING[story - 1].empty()) staged = STORY_STAGING[story - 1].front().line;
        for (const StageStep& step : STORY_STAGING[story - 1]) staged = std::min(staged, step.line);
        runSeconds(2.2f);
        for (int i = 0; i < 400 && player->getLineIndex() <= staged; ++i) {
            if (!player->isTapLocked()) tapNode("storyTap");
            runFrames(2);
        }
        runSeconds(1.6f);
        const Vec2 band = player->convertToWorldSpace({0, 0}) - Vec2(320, 0);
        capture(sheet, story, band);
        // The skit is played to its end before the next one is set up in the same scene.
        for (int i = 0; i < 2000 && !player->isEnded(); ++i) {
            tapNode("storyTap");
            runFrames(2);
        }
        runSeconds(2.5f);
    }
    // The openings and the ending, each at a staged line.
    auto stageBand = [] { return Vec2(Game::SCREEN_CENTER.x - 320, Game::SCREEN_CENTER.y - 280); };
    restartProcess();
    setFrame({640, 1136});
    save(LANG_SELECT_KEY, true);
    save(OPENING_FINISHED_KEY, false);
    start();
    auto* opening = runUntil<OpeningScene>(5);
    ASSERT_NE(opening, nullptr);
    runSeconds(3.2f);
    tapNode("openingTap");
    tapNode("openingTap");
    runSeconds(5.5f);
    for (int i = 0; i < 4; ++i) {
        tapNode("openingTap");
        runSeconds(0.3f);
    }
    runSeconds(2.2f);
    // The numbers 43 to 45 are written out and carry on from the last story only while STORY_COUNT
    // is 42. The number of cells follows STORY_COUNT by itself.
    capture(sheet, 43, stageBand());

    restartProcess();
    setFrame({640, 1136});
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, 8);
    save(LAST_TOWER_KEY, 7);
    save(LAST_BOSS_KEY, 37);
    save(CHECK_0413_UPDATE_KEY, true);
    // A watched ending with an unfinished opening leads to the second opening. The last part swaps
    // these two flags to get the ending, and relies on the tower and boss values saved here.
    save(ENDING_WATCHED_KEY, true);
    save(OPENING_FINISHED_KEY, false);
    save(LANG_SELECT_KEY, true);
    start();
    opening = runUntil<OpeningScene>(5);
    ASSERT_NE(opening, nullptr);
    runSeconds(3.2f);
    for (int i = 0; i < 400 && opening->getSkit()->getLineIndex() <= 10; ++i) {
        tapNode("openingTap");
        runSeconds(0.1f);
    }
    runSeconds(1.4f);
    capture(sheet, 44, stageBand());

    restartProcess();
    setFrame({640, 1136});
    save(ENDING_WATCHED_KEY, false);
    save(OPENING_FINISHED_KEY, true);
    start();
    auto* ending = runUntil<EndingScene>(5);
    ASSERT_NE(ending, nullptr);
    runSeconds(4.5f);
    tapNode("endingTap");
    runSeconds(1.2f);
    capture(sheet, 45, stageBand());

    // A capture that fails returns before it adds its cell, so a missing picture shows up here
    // too.
    EXPECT_EQ(sheet.count(), STORY_COUNT + 3);
    const auto path = screenshots() / (std::string("stories_") + GetParam().code + ".png");
    std::filesystem::remove(path);
    EXPECT_TRUE(sheet.save(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryContactSheet, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
