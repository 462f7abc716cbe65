// The start-up flow played headless from the real splash, through taps on named nodes: where
// the splash leads for each saved state, the language choice, cloud restores, the openings and
// their resumption after a stop, the tower map's walk, and the ending.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/GameFonts.h"
#include "engine/storage/SettingsStore.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/Label.h"
#include "persistence/DataEncryptor.h"
#include "platform/AudioManager.h"
#include "platform/GameServices.h"
#include "platform/LocaleManager.h"
#include "scenes/EndingScene.h"
#include "scenes/LanguageSelectNode.h"
#include "scenes/LanguageSelectScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/SelectScene.h"
#include "scenes/SplashScene.h"
#include "support/FakeGameServices.h"
#include "app/autoplay/Autoplayer.h"
#include "support/FlowFixture.h"
#include "ui/SmartButton.h"

namespace {

using engine::Vec2;

// --- Where the splash leads ----------------------------------------------------------------------

struct TitleCase {
    // The label traced with a failure, since the rows share one test body.
    const char* what;
    bool openingFinished;
    int tower;
    bool endingWatched;
    bool selecting;
    bool languageChosen;
    // The scene's name as shownName() gives it once the splash is over.
    const char* next;
};
// The rows also fix which rule wins when several apply. At tower 8 with the ending unwatched, the
// ending comes before a pending walk; once it is watched, the pending walk comes before the main
// scene.
constexpr TitleCase kTitleCases[] = {
    {"a first start", false, 0, false, false, false, "LanguageSelectScene"},
    {"a language chosen, the opening not watched", false, 0, false, false, true, "OpeningScene"},
    {"the opening watched", true, 0, false, false, true, "GameScene"},
    {"the map walk pending", true, 3, false, true, true, "SelectScene"},
    {"stopped in the ending", true, 8, false, false, true, "EndingScene"},
    {"stopped in the ending with a walk pending", true, 8, false, true, true, "EndingScene"},
    {"the ending watched", true, 8, true, false, true, "GameScene"},
    {"the ending watched, a walk pending", true, 9, true, true, true, "SelectScene"},
};

TEST_F(FlowTest, TheSplashWaitsThreeSecondsThenGoesWhereTheSaveLeads) {
    for (const TitleCase& c : kTitleCases) {
        SCOPED_TRACE(c.what);
        save(TUTOR_FINISHED_KEY, true);
        save(OPENING_FINISHED_KEY, c.openingFinished);
        save(CURR_TOWER_KEY, c.tower);
        save(ENDING_WATCHED_KEY, c.endingWatched);
        // Set for each row. The next test leaves it out, and there a finished save at tower 7 is
        // moved to tower 8 at start-up, which would upset the towers given in the table.
        save(CHECK_0413_UPDATE_KEY, true);
        save(SELECTING_SCENE_KEY, c.selecting);
        save(LANG_SELECT_KEY, c.languageChosen);
        start();
        EXPECT_GE(indexOf("Game::initAds"), 0);
        // The two runs stand on either side of the three seconds: at 2.9 s the splash must still
        // show, at 3.1 s the next scene must have taken over.
        runSeconds(2.9f);
        EXPECT_EQ(shownName(), "SplashScene");
        runSeconds(0.2f);
        EXPECT_EQ(shownName(), c.next);
        // Saved values outlive a restart, so a row writes each key it depends on, false ones
        // included. The recorded calls are cleared as well, or the ads call of one row would pass
        // the check of the next.
        restartProcess();
        clearCalls();
    }
}

TEST_F(FlowTest, APlayerMovedOnByTheTowerExtensionWatchesTheSecondPartOpening) {
    // Finished the first eight towers before there were twelve: moved to tower 8 at start-up.
    save(TUTOR_FINISHED_KEY, true);
    save(OPENING_FINISHED_KEY, true);
    save(GAME_FINISHED_KEY, true);
    // Towers count from 0, so 7 is the eighth tower. The save has neither the update flag nor a
    // watched ending, and it is the move to tower 8 that start-up makes of it.
    save(CURR_TOWER_KEY, 7);
    save(LANG_SELECT_KEY, true);
    start();
    ASSERT_EQ(game->curTower, 8);
    auto* opening = runUntil<OpeningScene>(5);
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isSecondPart());
}

// --- The language choice -------------------------------------------------------------------------

class LanguageChoiceTest : public FlowTest {
protected:
    // Gives null when the choice does not come up within 4 s, of which the splash takes three;
    // callers check for it before going on.
    LanguageSelectScene* startAtTheChoice() {
        start();
        return runUntil<LanguageSelectScene>(4);
    }
};

TEST_F(LanguageChoiceTest, OffersEveryLanguageEachInItsOwnWordsAndFace) {
    LanguageSelectScene* choice = startAtTheChoice();
    ASSERT_NE(choice, nullptr);
    LanguageSelectNode* popup = choice->getPopup();
    // The row, then English under it, 12 apart.
    const std::vector<int> order = {LANGUAGE_JAPANESE, LANGUAGE_SIMPLIFIED_CHINESE, LANGUAGE_TRADITIONAL_CHINESE};
    for (size_t i = 0; i < order.size(); ++i) {
        SmartButton* button = popup->getLanguageButton(order[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getName(), "langBtn" + std::to_string(order[i]));
        EXPECT_EQ(button->getPosition(), Vec2(LanguageSelectNode::kRowX[i], LanguageSelectNode::kRowY));
    }
    SmartButton* english = popup->getLanguageButton(LANGUAGE_ENGLISH);
    ASSERT_NE(english, nullptr);
    const float height = english->getContentSize().height;
    // Positions are centres, so with buttons of equal height English lies one height and one gap
    // below the row. With a height of 80 and the gap of 12 the centres are 92 apart, and 92 - 40 -
    // 40 leaves the 12 that the next check measures from edge to edge.
    EXPECT_EQ(english->getPosition(), Vec2(0, LanguageSelectNode::kRowY - height - LanguageSelectNode::kEnglishGap));
    const auto* row = popup->getLanguageButton(LANGUAGE_JAPANESE);
    EXPECT_FLOAT_EQ(row->getPositionY() - row->getContentSize().height / 2 -
                        (english->getPositionY() + english->getContentSize().height / 2),
                    LanguageSelectNode::kEnglishGap);
    EXPECT_EQ(popup->getCloseButton(), nullptr) << "the first start has no way out but a choice";
    // The panel's top stands where the small pop-up's does; it is taller by the English row.
    const auto* mini = engine::SpriteFrameCache::getInstance()->findSpriteFrame("bg_popup_mini.png");
    ASSERT_NE(mini, nullptr);
    // The panel is placed by its top edge. A small pop-up 400 high and centred on 0 has its top at
    // 200, half its height, and this panel must start there too and grow downwards.
    EXPECT_FLOAT_EQ(popup->getPanel()->getPositionY(), mini->getOriginalSize().height / 2);
    EXPECT_GE(popup->getPanel()->getContentSize().height, mini->getOriginalSize().height + height + 12);
    // Each prompt in its own language and face, English on top.
    const auto& prompts = popup->getPrompts();
    ASSERT_EQ(prompts.size(), 4u);
    // In the order of getPrompts(), English last. The texts are written out here instead of being
    // looked up, because a look-up would give them all in the current language.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"言語を選択してください。", FONT_TEXT_REGULAR},
        {"请选择语言", FONT_TEXT_SIMPLIFIED},
        {"請選擇語言", FONT_TEXT_CHINESE},
        {"Please choose a language.", FONT_TEXT_REGULAR}};
    for (size_t i = 0; i < prompts.size(); ++i) {
        EXPECT_EQ(prompts[i]->getString(), expected[i].first);
        EXPECT_EQ(prompts[i]->getFontName(), expected[i].second);
    }
    EXPECT_FLOAT_EQ(prompts[3]->getPositionY(), LanguageSelectNode::kEnglishPromptY);
    EXPECT_GT(prompts[3]->getPositionY(), prompts[0]->getPositionY());
}

TEST_F(LanguageChoiceTest, TheChinaReleaseOffersSimplifiedChineseFirst) {
    // Set before the start, since the row is laid out when the choice is built.
    bridge->chinaRelease = true;
    LanguageSelectScene* choice = startAtTheChoice();
    ASSERT_NE(choice, nullptr);
    const std::vector<int> order = {LANGUAGE_SIMPLIFIED_CHINESE, LANGUAGE_TRADITIONAL_CHINESE, LANGUAGE_JAPANESE};
    // The index is the place in the row: the first language listed must stand at kRowX[0],
    // whichever language that is.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(choice->getPopup()->getLanguageButton(order[i])->getPositionX(), LanguageSelectNode::kRowX[i]);
    EXPECT_NE(choice->getPopup()->getLanguageButton(LANGUAGE_ENGLISH), nullptr);
}

TEST_F(LanguageChoiceTest, JapaneseOnAnEnglishDeviceIsSavedAndTheOpeningFollows) {
    ASSERT_NE(startAtTheChoice(), nullptr);
    ASSERT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_ENGLISH);
    // The button's name carries the language's saved number, and 10 is Japanese. The two frames
    // after the tap give the director time to swap the scenes.
    ASSERT_TRUE(tapNode("langBtn10"));
    runFrames(2);
    EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_JAPANESE);
    // The fallback of -1 is no language's number, so a value that was never written cannot pass
    // for a saved one.
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true), 10);
    EXPECT_TRUE(DataManager::getInstance()->loadData(LANG_SELECT_KEY, false, true));
    EXPECT_EQ(shownName(), "OpeningScene");
    // A text looked up right after the choice is already Japanese, so the texts changed without a
    // restart.
    EXPECT_EQ(LocaleManager::getInstance()->getString("CLOUD_LOAD_FAIL_TITLE"), "復元失敗");
}

TEST_F(LanguageChoiceTest, TheCurrentLanguageIsSavedWithoutReloadingASheet) {
    ASSERT_NE(startAtTheChoice(), nullptr);
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The frame's address serves as the mark: loading the sheets again would put another frame
    // object in the cache, while a choice of the language already in use must leave this one where
    // it is.
    const engine::SpriteFrame* before = cache->findSpriteFrame("btn_inherit.png");
    ASSERT_NE(before, nullptr);
    // Nothing is saved yet and English comes from the device alone. The tap must still write 0,
    // although the language in use does not change.
    ASSERT_EQ(DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true), -1);
    ASSERT_TRUE(tapNode("langBtn0"));
    runFrames(2);
    EXPECT_EQ(cache->findSpriteFrame("btn_inherit.png"), before) << "the same sheets stay";
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true), 0);
    EXPECT_TRUE(DataManager::getInstance()->loadData(LANG_SELECT_KEY, false, true));
    EXPECT_EQ(shownName(), "OpeningScene");
}

TEST_F(LanguageChoiceTest, AnEnglishPlayerWhoLeftEnglishCanComeBack) {
    // Number 1 is traditional Chinese, so the saved language overrules the English device.
    // LANG_SELECT_KEY stays unset, which is why the choice still comes up.
    save(KEY_LANGUAGE, 1);
    ASSERT_NE(startAtTheChoice(), nullptr);
    ASSERT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_TRADITIONAL_CHINESE);
    ASSERT_TRUE(tapNode("langBtn0"));
    runFrames(2);
    EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true), 0);
}

// --- Restoring a cloud copy ----------------------------------------------------------------------

class RestoreTest : public LanguageChoiceTest {
protected:
    void SetUp() override {
        LanguageChoiceTest::SetUp();
        auto fake = std::make_unique<FakeGameServices>();
        // The plug-in slot takes the ownership; `services` only borrows the fake and is good for
        // as long as that fake stays installed.
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
    }
    void TearDown() override {
        GameServicesPlugin::install(nullptr);
        LanguageChoiceTest::TearDown();
    }
    // Values in a copy are enciphered one by one under the store's key, while the names of the
    // keys stay plain. The rejected copy further down has plain values.
    static std::string enciphered(const std::string& text) {
        return DataEncryptor::getInstance()->encrypt(text, BuildSettings::get("storeCipherKey"));
    }
    // A copy of a player past the opening, at hero level 77, in `language` (none when -1).
    static std::string copyOf(int language) {
        // The smallest copy that will do: a save time, a hero level that a new player cannot have,
        // and the flags that take the next start past the language choice, the opening and the
        // tutorial.
        std::string copy = "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"" + enciphered("1712970000") + "\"";
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {HERO_LEVEL_KEY, "77"}, {OPENING_FINISHED_KEY, "1"}, {TUTOR_FINISHED_KEY, "1"},
                 {TUTOR_INDEX_KEY, "25"}, {LANG_SELECT_KEY, "1"}})
            copy += ",\"" + key + "\":\"" + enciphered(value) + "\"";
        // With -1 the key is left out altogether, so the restore has no say in the language and
        // the current one must stay.
        if (language != -1) copy += ",\"KEY_LANGUAGE\":\"" + enciphered(std::to_string(language)) + "\"";
        return copy + "}";
    }
    // Taps the restore button and lets the plug-in answer.
    void restore(bool answer = true) {
        // A failed assertion here leaves only this helper, and the calling test carries on with
        // its own checks.
        ASSERT_TRUE(tapNode("btnCloudRestore"));
        for (int i = 0; i < 5; ++i) runFrames(1);
        // The installed plug-in is asked for first, because after install(nullptr) `services`
        // still holds the old address and must not be used.
        if (answer && GameServicesPlugin::get()) services->answerLoad();
        for (int i = 0; i < 5; ++i) runFrames(1);
    }
    std::string dialogText() const {
        // A missing label gives an empty string instead of a crash, so the comparison in the test
        // fails with a readable message.
        auto* text = dynamic_cast<engine::Label*>(shownScene()->findDescendantByName("cloudDialogText"));
        return text ? text->getString() : "";
    }
    FakeGameServices* services = nullptr;
};

struct RestoreCase {
    const char* what;
    std::string copy;  // "" for none
    bool plugin;
    bool restored;
    int languageAfter;
    // A text key, looked up in the language in use when the dialog shows; null in the rows that
    // succeed, where it is not read.
    const char* failure;  // the message shown on failure
};

TEST_F(RestoreTest, ARestoreSucceedsOnlyWhenACopyWasTakenUp) {
    // Here the values are plain text where copyOf() enciphers them. The hero level of 77 is in it
    // all the same, so a restore that took up part of it would show in the game's hero level.
    const std::string rejected = "{\"KEY_LAST_CLOUD_SAVE_TIME\":\"20240413100000\",\"HERO_LEVEL_KEY\":\"77\"}";
    const RestoreCase cases[] = {
        {"a copy", copyOf(-1), true, true, LANGUAGE_ENGLISH, nullptr},
        {"no copy", "", true, false, LANGUAGE_ENGLISH, "TEXT_CLOUDLOAD_ERROR_PARSE_FAILED"},
        {"a rejected copy", rejected, true, false, LANGUAGE_ENGLISH, "TEXT_CLOUDLOAD_ERROR_PARSE_FAILED"},
        {"no plug-in", copyOf(-1), false, false, LANGUAGE_ENGLISH, "TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED"},
        {"another language", copyOf(LANGUAGE_JAPANESE), true, true, LANGUAGE_JAPANESE, nullptr},
        {"a language without texts", copyOf(5), true, true, LANGUAGE_ENGLISH, nullptr},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The plug-in is taken out before the start, so the flow never sees one. The copy is then
        // not handed over either, since `services` no longer points at a live fake.
        if (!c.plugin) GameServicesPlugin::install(nullptr);
        if (!c.copy.empty() && c.plugin) services->games = {{"CloudDataJsonString", c.copy}};
        ASSERT_NE(startAtTheChoice(), nullptr);
        restore();
        auto* choice = dynamic_cast<LanguageSelectScene*>(shownScene());
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(choice->getDialog(), nullptr);
        EXPECT_FALSE(choice->isRestoring());
        EXPECT_EQ(DataManager::getInstance()->getDataStorageListener(), nullptr) << "it stops listening";
        EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), c.languageAfter);
        if (c.restored) {
            EXPECT_EQ(dialogText(), LocaleManager::getInstance()->getString("CLOUD_LOAD_SUCCESS_TEXT"));
            EXPECT_EQ(game->heroLevel, 77) << "the game holds the copy before the dialog is closed";
            // A copy may name a language this game has no texts for. Number 5 must then not stay
            // in the save, or the next start would read it again.
            EXPECT_EQ(DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true) == 5, false);
            // Only the address is kept, for comparison after the scene change: a second reading of
            // the game state would replace the object.
            const auto* quests = game->questManager.get();
            ASSERT_TRUE(tapNode("cloudDialogClose"));
            runSeconds(1.2f);
            EXPECT_EQ(shownName(), "GameScene") << "a player past the opening goes to the main scene";
            EXPECT_EQ(game->questManager.get(), quests) << "the game state is not read a second time";
            EXPECT_EQ(game->heroLevel, 77);
        } else {
            EXPECT_EQ(dialogText(), LocaleManager::getInstance()->getString(c.failure));
            EXPECT_NE(game->heroLevel, 77);
            ASSERT_TRUE(tapNode("cloudDialogClose"));
            runFrames(2);
            // `choice` can still be used here, because after a failure the scene stays; only its
            // dialog goes.
            EXPECT_EQ(choice->getDialog(), nullptr);
            EXPECT_EQ(shownName(), "LanguageSelectScene") << "the choice stays";
            EXPECT_TRUE(tapNode("langBtn10")) << "and takes a language again";
        }
        restartProcess();
        // A restart keeps the settings, so each row gets an empty store, or the copy restored by
        // the row before would take the splash past the choice. The fake is replaced too: it still
        // holds the last row's copy, and one row runs without any.
        engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
        auto fake = std::make_unique<FakeGameServices>();
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
    }
}

TEST_F(RestoreTest, TheButtonsWaitWhileARestoreRuns) {
    services->games = {{"CloudDataJsonString", copyOf(-1)}};
    ASSERT_NE(startAtTheChoice(), nullptr);
    // The request goes out and stays unanswered, so the scene is held in the middle of a restore.
    restore(false);
    auto* choice = dynamic_cast<LanguageSelectScene*>(shownScene());
    ASSERT_TRUE(choice && choice->isRestoring());
    ASSERT_EQ(services->loadRequests, 1);
    // These return true because the buttons are there to be tapped. That the taps had no effect
    // shows below: same scene, same language, and still the one request.
    EXPECT_TRUE(tapNode("langBtn10"));
    EXPECT_TRUE(tapNode("btnCloudRestore"));
    runFrames(3);
    EXPECT_EQ(shownName(), "LanguageSelectScene");
    EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(services->loadRequests, 1);
}

TEST_F(RestoreTest, AnAnswerAfterTheSceneHasGoneFindsNoListener) {
    services->games = {{"CloudDataJsonString", copyOf(-1)}};
    ASSERT_NE(startAtTheChoice(), nullptr);
    restore(false);
    // The scene goes while its request is open. On leaving it must take itself off as listener, or
    // the answer would be sent to a scene that no longer exists.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_EQ(DataManager::getInstance()->getDataStorageListener(), nullptr);
    services->answerLoad();
    runFrames(3);
    EXPECT_EQ(game->heroLevel, 77) << "the copy is still taken up";
}

TEST_F(RestoreTest, ATripToTheBackgroundUnderTheSuccessDialogKeepsTheCopy) {
    services->games = {{"CloudDataJsonString", copyOf(-1)}};
    ASSERT_NE(startAtTheChoice(), nullptr);
    restore();
    ASSERT_EQ(dialogText(), LocaleManager::getInstance()->getString("CLOUD_LOAD_SUCCESS_TEXT"));
    // The game must hold the copy by now. Were it still holding the old state, whatever it stored
    // on the way out would overwrite the copy, and the level read back below would not be 77.
    app.applicationDidEnterBackground();
    runFrames(1);
    // Ten minutes pass on the clock while the app is away, without a frame being run.
    clock->advance(600);
    app.applicationWillEnterForeground();
    runFrames(2);
    EXPECT_EQ(DataManager::getInstance()->loadData(HERO_LEVEL_KEY, 1, true), 77);
    EXPECT_TRUE(DataManager::getInstance()->loadData(OPENING_FINISHED_KEY, false, true));
    ASSERT_TRUE(tapNode("cloudDialogClose"));
    runSeconds(1.2f);
    EXPECT_EQ(shownName(), "GameScene");
    EXPECT_EQ(game->heroLevel, 77);
}

// --- The first opening ---------------------------------------------------------------------------

class OpeningTest : public FlowTest {
protected:
    // The language counts as chosen, so the splash leads straight to the opening. Null when it has
    // not come up within 4.5 s.
    OpeningScene* startAtTheOpening() {
        save(LANG_SELECT_KEY, true);
        start();
        return runUntil<OpeningScene>(4.5f);
    }
    // Taps the opening's lines until its story has ended.
    void tapThroughStory(OpeningScene* opening) {
        // The count only keeps a stuck story from hanging the test: 4000 rounds of 3 frames are
        // 200 s of game time. The loop ends in the same way at that limit, so callers check the
        // phase afterwards.
        for (int i = 0; i < 4000 && opening->getPhase() == OpeningScene::Phase::Story; ++i) {
            runFrames(3);
            tapNode("openingTap");
        }
    }
};

TEST_F(OpeningTest, TheTitlePageShowsItsLinesOnTheFirstTapAndStartsTheStoryOnTheNext) {
    OpeningScene* opening = startAtTheOpening();
    ASSERT_NE(opening, nullptr);
    ASSERT_FALSE(opening->isSecondPart());
    runSeconds(1);
    tapNode("openingTap");
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::Cover) << "taps wait for the black to clear";
    // With the second before it this makes 3.1 s, just past the three seconds of black.
    runSeconds(2.1f);
    ASSERT_EQ(opening->getPhase(), OpeningScene::Phase::Title);
    runSeconds(2);
    const auto& lines = opening->getTitleLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GT(lines[0]->getOpacity(), 0);
    EXPECT_EQ(lines[3]->getOpacity(), 0) << "the last line appears 8.5 s after the black";
    // The first tap only brings out the lines that are still fading in, all four at once; it takes
    // another to leave the page.
    tapNode("openingTap");
    for (const auto* line : lines) EXPECT_EQ(line->getOpacity(), 255);
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::TitleShown);
    tapNode("openingTap");
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::ToStory);
    runSeconds(1);
    tapNode("openingTap");
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::ToStory) << "taps wait while the screen fades";
    // 3.6 s after the tap that left the title the story must have begun.
    runSeconds(2.6f);
    ASSERT_EQ(opening->getPhase(), OpeningScene::Phase::Story);
    ASSERT_NE(opening->getSkit(), nullptr);
    runSeconds(2);
    EXPECT_TRUE(opening->getSkit()->isStarted());
    // Two seconds without a tap are enough for the whole first line to stand in the bubble.
    EXPECT_EQ(opening->getSkit()->getBubbleLabel()->getString(), opening->getSkit()->lineText(0));
}

TEST_F(OpeningTest, ALineOfTheTitleCountsAsShownAfterTwelveAndAHalfSeconds) {
    OpeningScene* opening = startAtTheOpening();
    ASSERT_NE(opening, nullptr);
    // The black, then the time the last line needs to appear. No tap is made in between, so the
    // single tap below must start the story at once instead of being spent on showing the lines.
    runSeconds(3.1f + 12.5f);
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::TitleShown);
    tapNode("openingTap");
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::ToStory);
}

TEST_F(OpeningTest, AnOpeningStoppedMidwayPlaysAgainFromItsTitle) {
    OpeningScene* opening = startAtTheOpening();
    ASSERT_NE(opening, nullptr);
    runSeconds(3.2f);
    tapNode("openingTap");
    tapNode("openingTap");
    // Long enough for the fade into the story and for the first line to be staged; taps made
    // sooner would be ignored.
    runSeconds(6);
    for (int i = 0; i < 5; ++i) {
        tapNode("openingTap");
        runSeconds(0.6f);
    }
    ASSERT_GT(opening->getSkit()->getLineIndex(), 3);
    restartProcess();
    start();
    // The old pointer died with the process, so it is fetched anew before anything is asked of it.
    opening = runUntil<OpeningScene>(4.5f);
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(game->openingFinished);
    EXPECT_EQ(opening->getSkit(), nullptr) << "the title page again";
}

TEST_F(OpeningTest, ItsEndUnlocksTheFirstPictureAndTheMapWalkSurvivesAStopInTheFade) {
    OpeningScene* opening = startAtTheOpening();
    ASSERT_NE(opening, nullptr);
    runSeconds(3.2f);
    tapNode("openingTap");
    tapNode("openingTap");
    runSeconds(6);
    // Taken before the story ends, so that the check below shows exactly one picture added.
    const int album = game->unlockedAlbumCount;
    tapThroughStory(opening);
    // Reaching this phase shows that the story ended by itself and not at the helper's limit. The
    // flags below must be set already, before the fade is over, because a stop in the fade would
    // otherwise lose them.
    ASSERT_EQ(opening->getPhase(), OpeningScene::Phase::Closing);
    EXPECT_TRUE(game->openingFinished);
    EXPECT_TRUE(game->albumUnlocked[0]);
    EXPECT_TRUE(game->albumNoti);
    EXPECT_EQ(game->unlockedAlbumCount, album + 1);
    // The process ends in the fade before the map: the map is where the next start goes.
    runSeconds(1);
    restartProcess();
    start();
    auto* map = runUntil<SelectScene>(5);
    ASSERT_NE(map, nullptr);
    // -1 stands for the place before the first tower, where the hero's first walk begins.
    EXPECT_EQ(map->getFromTower(), -1);
    EXPECT_TRUE(game->albumUnlocked[0]);
}

// --- The tower map -------------------------------------------------------------------------------

class MapTest : public FlowTest {
protected:
    // The colour of the map pictures at a map point, read from the sheet they are stored in.
    static std::vector<uint8_t> mapPixel(MapSpot at) {
        // The map is two pictures side by side. If the left one were 1000 wide, map x 1200 would
        // be x 200 in the right one.
        const bool left = at.x < MAP_LEFT_PICTURE_WIDTH;
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->findSpriteFrame(left ? "bg_select_02.png" : "bg_select_01.png");
        if (!frame) return {};
        // The point in the upright picture, y down from its top.
        const int x = left ? at.x : at.x - MAP_LEFT_PICTURE_WIDTH;
        // Map points count upwards from the bottom and picture rows downwards from the top: on a
        // map 100 high, y 0 is row 99.
        const int y = MAP_HEIGHT - 1 - at.y;
        // The size is that of the upright picture, so for a turned frame the height is the width
        // it takes up in the sheet. With the origin at (10, 20) and a height of 50, the upright
        // point (3, 5) lies at x 10 + 50 - 1 - 5 = 54 and y 20 + 3 = 23; in a frame not turned it
        // lies at (13, 25).
        const engine::Rect rect = frame->getRect();
        // A frame stored turned a quarter clockwise keeps its upright top-left at its stored
        // top-right.
        const int px = frame->isRotated() ? static_cast<int>(rect.origin.x) + static_cast<int>(rect.size.height) - 1 - y
                                          : static_cast<int>(rect.origin.x) + x;
        const int py = frame->isRotated() ? static_cast<int>(rect.origin.y) + x : static_cast<int>(rect.origin.y) + y;
        const engine::Texture* page = frame->getTexture();
        const auto& pixels = page->getPixels();
        // Pixels are stored row by row with four bytes each. In a sheet 100 wide, the point (54,
        // 23) begins at (23 * 100 + 54) * 4 = 9416.
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(page->getPixelsWide()) + static_cast<size_t>(px)) * 4;
        // Outside the pixels the result is empty, as it is for a missing frame. Two empty results
        // are equal, so the test that expects different colours fails instead of passing unseen.
        if (i + 3 >= pixels.size()) return {};
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // A player past the opening whose walk from `lastTower` is pending.
    SelectScene* startOnTheMap(int lastTower) {
        saveFinishedPlayer();
        save(LAST_TOWER_KEY, lastTower);
        // The walk leads to the tower after the last one, and -1 gives tower 0.
        save(CURR_TOWER_KEY, std::max(0, lastTower + 1));
        save(SELECTING_SCENE_KEY, true);
        save(CHECK_0413_UPDATE_KEY, true);
        // Without this, a walk to tower 8 or beyond would lead to the ending instead of the map.
        save(ENDING_WATCHED_KEY, true);
        start();
        return runUntil<SelectScene>(5);
    }
};

TEST_F(MapTest, AStopDuringTheWalkBringsTheSameWalkBack) {
    SelectScene* map = startOnTheMap(3);
    ASSERT_NE(map, nullptr);
    runSeconds(2);
    // Makes sure the stop falls inside the walk; before or after it the test would show nothing.
    ASSERT_TRUE(map->isWalking());
    restartProcess();
    start();
    map = runUntil<SelectScene>(5);
    ASSERT_NE(map, nullptr);
    // The walk is saved only once it is finished, so the next start finds the old tower and begins
    // from there again.
    EXPECT_EQ(map->getFromTower(), 3);
    for (int i = 0; i < 600 && !map->isWalkFinished(); ++i) runFrames(1);
    ASSERT_TRUE(map->isWalkFinished());
    EXPECT_EQ(game->lastTower, 4);
    EXPECT_FALSE(game->selectingScene);
    // Both fallbacks are the wrong answer, so a key that was never written fails the check instead
    // of passing by chance.
    EXPECT_EQ(DataManager::getInstance()->loadData(LAST_TOWER_KEY, -1, true), 4);
    EXPECT_FALSE(DataManager::getInstance()->loadData(SELECTING_SCENE_KEY, true, true));
    EXPECT_NE(runUntil<GameScene>(3), nullptr);
}

TEST_F(MapTest, TheMapTakesNoTaps) {
    SelectScene* map = startOnTheMap(0);
    ASSERT_NE(map, nullptr);
    // Where the view stands before the touches. A swipe of 300 would move a scroll view that
    // listens to them.
    const Vec2 view = map->getView()->getInnerContainerPosition();
    autoplay::swipe(Game::SCREEN_CENTER, Game::SCREEN_CENTER + Vec2(300, 0), 0.3f);
    tapAt(Game::SCREEN_CENTER);
    EXPECT_EQ(map->getView()->getInnerContainerPosition(), view);
    EXPECT_EQ(shownName(), "SelectScene");
}

TEST_F(MapTest, TheHeroEndsEachWalkOnItsDrawnTower) {
    // Stops one short of the last tower, because each round looks at the spot of `from + 1`.
    for (int from = -1; from < MAP_TOWER_COUNT - 1; ++from) {
        SCOPED_TRACE("from tower " + std::to_string(from));
        SelectScene* map = startOnTheMap(from);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getHero()->getPosition(), map->mapToView(mapSpotOfTower(from)));
        int frames = 0;
        for (; frames < 900 && !map->isWalkFinished(); ++frames) {
            runFrames(1);
            // The view keeps the walking hero on the screen.
            const float x = map->getHero()->convertToWorldSpace({0, 0}).x;
            // The hero's own point may lie up to 60 beyond either edge, which leaves room for a
            // walk close to the side of the map.
            ASSERT_GT(x, -60);
            ASSERT_LT(x, Game::SCREEN_SIZE.width + 60);
        }
        ASSERT_TRUE(map->isWalkFinished());
        const Vec2 at = map->getHero()->getPosition();
        EXPECT_EQ(at, map->mapToView(MAP_TOWER_SPOTS[from + 1]));
        // The map's picture shows a tower there: its wall differs from the ground on both sides.
        const MapSpot spot = MAP_TOWER_SPOTS[from + 1];
        // 30 above the tower's spot is a point on its wall. The two colours beside it are read at
        // the same height, 40 to the right and 40 to the left.
        const MapSpot wall{spot.x, spot.y + 30};
        EXPECT_NE(mapPixel(wall), mapPixel({wall.x + 40, wall.y}));
        EXPECT_NE(mapPixel(wall), mapPixel({wall.x - 40, wall.y}));
        // The next round starts from its own save; startOnTheMap() writes again the towers and the
        // flag that this walk changed.
        restartProcess();
    }
}

TEST_F(MapTest, SavedTowersOutsideTheMapAreBroughtToItsEnds) {
    struct Case {
        int lastTower, from;
    };
    // 10 is the last tower a walk can leave from. 11 and 40 both become 10 and end on spot 11, and
    // -7 becomes -1 and ends on spot 0, so no saved number reads past the table.
    for (const Case c : {Case{-7, -1}, Case{-1, -1}, Case{10, 10}, Case{11, 10}, Case{40, 10}}) {
        EXPECT_EQ(SelectScene::startTower(c.lastTower), c.from) << c.lastTower;
        const auto path = SelectScene::walkPath(c.lastTower);
        ASSERT_EQ(path.size(), 3u);
        EXPECT_EQ(path.back().x, MAP_TOWER_SPOTS[c.from + 1].x);
    }
    // From no distance at all to a very long one, the time stays within its two limits: a move
    // never takes zero seconds and never drags on.
    for (float distance : {0.0f, 10.0f, 130.0f, 1000.0f}) {
        const float seconds = SelectScene::moveSeconds(distance);
        EXPECT_GE(seconds, SelectScene::kShortestMove);
        EXPECT_LE(seconds, SelectScene::kLongestMove);
    }
}

// --- The ending and the second-part opening ------------------------------------------------------

class EndingTest : public FlowTest {
protected:
    // The eighth tower's last boss has just fallen; the ending has not been watched.
    void saveAfterTheClockTower() {
        // Tower 8 with the walk from 7 behind it, and the ending flag left unset: that is what
        // makes the splash choose the ending.
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, 8);
        save(LAST_TOWER_KEY, 7);
        save(LAST_BOSS_KEY, 37);
        save(ALL_RD_TOP_FLOOR_KEY, 361);
        save(CHECK_0413_UPDATE_KEY, true);
        save(LANG_SELECT_KEY, true);
    }
};

TEST_F(EndingTest, TheEndingLeadsToTheSecondPartWhoseLogoLeadsToTheMap) {
    saveAfterTheClockTower();
    start();
    auto* ending = runUntil<EndingScene>(5);
    ASSERT_NE(ending, nullptr);
    runSeconds(1);
    tapNode("endingTap");
    EXPECT_FALSE(ending->getSkit()->isStarted()) << "taps wait while they walk in";
    SkitWatcher watcher(ending->getSkit());
    for (int i = 0; i < 6000 && !ending->isLeaving(); ++i) {
        runFrames(3);
        // Looked at before each tap, so that a line is noted before the tap can move on to the
        // next.
        watcher.look();
        tapNode("endingTap");
    }
    // As many lines seen as the skit has: none was skipped by the tapping, and the loop did not
    // end at its limit of 300 s.
    ASSERT_EQ(static_cast<int>(watcher.shown.size()), ending->getSkit()->getLineCount());
    for (size_t i = 0; i < watcher.shown.size(); ++i) EXPECT_TRUE(watcher.shown[i].overSpeaker) << "line " << i;

    auto* opening = runUntil<OpeningScene>(3);
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(opening->isSecondPart());
    runSeconds(3.1f);
    ASSERT_EQ(opening->getPhase(), OpeningScene::Phase::Story);
    bool revivalMusic = false;
    for (int i = 0; i < 6000 && opening->getPhase() == OpeningScene::Phase::Story; ++i) {
        runFrames(3);
        // Only lines after index 11 count, and one sighting is enough: the flag stays set when the
        // music changes again. Between two tracks there may be none, hence the test of `music`
        // first.
        if (opening->getSkit()->getLineIndex() > 11) {
            auto music = AudioManager::getInstance()->currentBgm();
            revivalMusic |= music && music->name == "sounds/BGM/NSF-380-10.mp3";
        }
        tapNode("openingTap");
    }
    EXPECT_TRUE(revivalMusic) << "the Council's music after the revival";
    EXPECT_TRUE(game->endingWatched);
    EXPECT_TRUE(game->newTowersNoticePending);
    // Everything is in the save as soon as the story ends, before the logo is tapped away. Tower 7
    // with the walk pending means that a stop from here on resumes at the map and not at the
    // ending.
    auto& data = *DataManager::getInstance();
    EXPECT_TRUE(data.loadData(CHECK_0413_UPDATE_KEY, false, true));
    EXPECT_TRUE(data.loadData(ENDING_WATCHED_KEY, false, true));
    EXPECT_EQ(data.loadData(LAST_TOWER_KEY, -1, true), 7);
    EXPECT_TRUE(data.loadData(SELECTING_SCENE_KEY, false, true));
    // The logo pops in over the black; taps wait a moment for it.
    runSeconds(2.2f);
    EXPECT_TRUE(opening->getLogo()->isVisible());
    // 2.2 s after the story the logo is visible but does not take a tap yet; at 3.7 s it does, and
    // only then does a tap lead on.
    tapNode("openingTap");
    EXPECT_EQ(opening->getPhase(), OpeningScene::Phase::Closing);
    runSeconds(1.5f);
    ASSERT_EQ(opening->getPhase(), OpeningScene::Phase::Logo);
    tapNode("openingTap");
    auto* map = runUntil<SelectScene>(3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getFromTower(), 7);
    for (int i = 0; i < 600 && !map->isWalkFinished(); ++i) runFrames(1);
    EXPECT_EQ(game->lastTower, 8);
}

TEST_F(EndingTest, AStopDuringTheEndingOrTheSecondPartPlaysTheEndingAgain) {
    saveAfterTheClockTower();
    start();
    ASSERT_NE(runUntil<EndingScene>(5), nullptr);
    runSeconds(6);
    tapNode("endingTap");
    runSeconds(1);
    // The first stop, in the middle of the ending itself.
    restartProcess();
    start();
    auto* ending = runUntil<EndingScene>(5);
    ASSERT_NE(ending, nullptr);
    for (int i = 0; i < 6000 && !ending->isLeaving(); ++i) {
        runFrames(3);
        tapNode("endingTap");
    }
    auto* opening = runUntil<OpeningScene>(3);
    ASSERT_NE(opening, nullptr);
    runSeconds(5);
    tapNode("openingTap");
    // The second stop, inside the second part's story. The ending was played through this time,
    // but its flag is written only when the second part is over, so the next start goes back to
    // the ending.
    restartProcess();
    start();
    EXPECT_NE(runUntil<EndingScene>(5), nullptr) << "the second part is not watched until its end";
    EXPECT_FALSE(game->endingWatched);
    EXPECT_EQ(game->lastBoss, 37) << "the climb past the eighth tower is kept";
}

}  // namespace

// --- The autoplayer through the flow -------------------------------------------------------------

namespace {

TEST_F(FlowTest, TheAutoplayerPlaysANewPlayerIntoTheMainSceneInTheDevicesLanguage) {
    // Before the start, because with no language saved the device's own is the one in use.
    useDevice("ja", "JP");
    start();
    auto player = autoplay::makeAutoplayer();
    int frames = 0;
    // At most two minutes of game time. The player takes its turn before each frame, so its
    // touches are handled in the frame that follows.
    for (; frames < 120 * 60 && !runningMainScene(); ++frames) {
        player->frame(1.0f / 60);
        runFrames(1);
    }
    ASSERT_NE(runningMainScene(), nullptr);
    std::printf("[ autoplay ] the main scene after %.1f s of game time\n", frames / 60.0);
    EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_JAPANESE);
    EXPECT_TRUE(game->openingFinished);
    // The walk from -1 onto the first tower was finished, not merely begun.
    EXPECT_EQ(game->lastTower, 0);
    std::vector<std::string> names;
    for (const SceneEntry& entry : enteredScenes()) names.push_back(entry.name);
    // The whole list is compared, so a detour or a scene entered twice fails as well as a missing
    // one.
    EXPECT_EQ(names, (std::vector<std::string>{"SplashScene", "LanguageSelectScene", "OpeningScene", "SelectScene",
                                               "GameScene"}));
    EXPECT_EQ(player->actionsBy("language"), 1);
    // One tap to show the title's lines and one to start the story.
    EXPECT_EQ(player->actionsBy("title"), 2);
    EXPECT_GE(player->actionsBy("skit"), static_cast<long>(STORY_OP_SPEAKER.size()) + 1)
        << "each line, and the tap after the last (taps while a line is staged are ignored)";
    EXPECT_EQ(player->actionsBy("dismiss"), 0);
}

}  // namespace
