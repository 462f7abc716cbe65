// The settings pop-up and the review request on the main scene, through touches: volumes while
// dragging and when stored, the reminders switch, rating, help and mail, the language list, the
// cloud save and its dialogs; when the review request is due and where its answers lead.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "platform/AudioManager.h"
#include "platform/LocaleManager.h"
#include "platform/NotificationManager.h"
#include "DailyOffersFixture.h"
#include "rewards/ConfigNode.h"
#include "rewards/ReviewNode.h"
#include "ui/SmartButton.h"

namespace {

using engine::Slider;
using engine::Vec2;

// The first node of that name at or below `root`.
engine::Node* findNamed(engine::Node* root, const std::string& name) {
    // A null root gives null, so a caller can pass a dialog that may be missing and check the
    // result once.
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    // Depth first: one child's whole subtree is searched before the next child, so with duplicate
    // names the earliest branch wins, even when a later match lies nearer the root.
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// Drives the settings panel by touches and reads the outcome from the stores, the fakes and the
// panel. `openSettings` fills `config` for the scene then running; a test that gets a new scene
// has to fetch the panel again, because the pointer does not follow.
class SettingsTest : public OffersTest {
protected:
    void TearDown() override {
        OffersTest::TearDown();
        // The device locale and the build settings are reached through static calls and outlast
        // the scene, so both are put back here; otherwise a test's Japanese locale or loaded
        // settings text would carry over into the next test.
        engine::Application::setDeviceLocale("en", "US");
        BuildSettings::reload();
    }
    // A finished player with the settings open.
    void openSettings() {
        // The player is saved before the launch, since the game reads the save as it starts. A
        // failed ASSERT in here ends this helper only, and the calling test goes on.
        saveFinishedPlayer();
        launchIntoBattle();
        ASSERT_TRUE(tapNode("headerMenu"));
        runSeconds(0.5f);
        config = scene->getConfigNode();
        ASSERT_EQ(scene->openPanelName(), "configPanel");
    }
    // A point on a slider's track at `fraction` of its length, in world units.
    static Vec2 along(const Slider* slider, float fraction) {
        // The point is built in the slider's own coordinates and then converted, because touches
        // are dispatched in world units. On a track 200 wide, a fraction of 0.5 is x = 100
        // locally, at half the height.
        const engine::Size size = slider->getContentSize();
        return slider->convertToWorldSpace({size.width * fraction, size.height / 2});
    }
    static engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }
    static float playingMusicVolume() {
        const auto track = AudioManager::getInstance()->currentBgm();
        // With no track playing the result is -1, which no volume can equal, so a check on the
        // volume fails instead of reading through a null track.
        return track ? engine::AudioEngine::instance().getVolume(track->audioId) : -1;
    }
    // Reads the settings store directly, past the audio manager, so a volume held only in memory
    // does not count as stored. A key that is absent reads as -1, distinct from a stored 0.
    static float storedFloat(const char* key) { return engine::SettingsStore::shared().getFloat(key, -1); }

    // Belongs to the scene's panel and is not owned here; it goes stale when the scene is
    // replaced.
    ConfigNode* config = nullptr;
};

// --- Volumes -------------------------------------------------------------------------------------

TEST_F(SettingsTest, DraggingChangesTheVolumeAtOnceAndReleasingOrACancelStoresIt) {
    openSettings();
    ASSERT_GT(playingMusicVolume(), 0.99f) << "the tower's music plays at full volume";
    struct Case {
        const char* slider;
        const char* key;
        bool cancelled;  // the system takes the touch away instead of the finger lifting
    };
    // The rows run in order on one panel. The third returns to the music slider after the first
    // has stored about 0.3 for it, so storing 0.2 on a cancel shows up as a change.
    constexpr Case kCases[] = {{"configBgm", "KEY_AUDIO_BGM_VOLUME", false},
                               {"configSfx", "KEY_AUDIO_SFX_VOLUME", false},
                               {"configBgm", "KEY_AUDIO_BGM_VOLUME", true}};
    // Index 0 is music and 1 is effects. The cancelled row overwrites index 0, so the expected
    // ends are about 0.2 and 0.3.
    float expectedStored[2] = {-1, -1};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.slider) + (c.cancelled ? " cancelled" : " released"));
        const bool music = std::string(c.slider) == "configBgm";
        auto* slider = music ? config->getBgmSlider() : config->getSfxSlider();
        // Taken before the touch begins, so the exact comparison during the drag catches a write
        // made by either the press or the move.
        const float before = storedFloat(c.key);
        // The same touch id, 5, runs through began, moved and ended or cancelled, which makes them
        // one finger's gesture.
        touches()->dispatchTouchBegan(5, along(slider, 0.9f));
        touches()->dispatchTouchMoved(5, along(slider, 0.5f));
        const float dragged = music ? AudioManager::getInstance()->getBgmVolume() : AudioManager::getInstance()->getSfxVolume();
        EXPECT_NEAR(dragged, 0.5f, 0.03f);
        if (music) {
            EXPECT_NEAR(playingMusicVolume(), dragged, 1e-6f) << "heard while the knob moves";
        }
        EXPECT_EQ(storedFloat(c.key), before) << "nothing stored while dragging";
        // The knob is moved to its final place first, so the last event arrives where the finger
        // already is. What the row then tests is the storing, not another jump of the knob.
        touches()->dispatchTouchMoved(5, along(slider, c.cancelled ? 0.2f : 0.3f));
        if (c.cancelled) touches()->dispatchTouchCancelled(5, along(slider, 0.2f));
        else touches()->dispatchTouchEnded(5, along(slider, 0.3f));
        const float now = music ? AudioManager::getInstance()->getBgmVolume() : AudioManager::getInstance()->getSfxVolume();
        EXPECT_NEAR(now, c.cancelled ? 0.2f : 0.3f, 0.03f);
        // Compared with the volume in use, not with the nominal 0.2 or 0.3, because the touch is
        // only accurate to within 0.03.
        EXPECT_FLOAT_EQ(storedFloat(c.key), now);
        expectedStored[music ? 0 : 1] = now;
    }
    // A new scene's sliders start where the volumes were left.
    restart();
    ASSERT_TRUE(tapNode("headerMenu"));
    runSeconds(0.5f);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.297 gives 29.7 + 0.5 = 30.2, so
    // 30, where a bare cast would give 29.
    EXPECT_EQ(scene->getConfigNode()->getBgmSlider()->getPercent(), static_cast<int>(expectedStored[0] * 100 + 0.5f));
    EXPECT_EQ(scene->getConfigNode()->getSfxSlider()->getPercent(), static_cast<int>(expectedStored[1] * 100 + 0.5f));
}

// --- Reminders -----------------------------------------------------------------------------------

TEST_F(SettingsTest, TheRemindersSwitchShowsWhatTheDeviceAllowed) {
    // The device took the permission away: the main scene's start leaves the switch alone, and
    // the panel shows it off once it is opened.
    bridge->notificationPermission = false;
    saveFinishedPlayer();
    launchIntoBattle();
    // The default is true, so this passes whether the key is absent or on; it fails only if the
    // start stored the switch as off.
    EXPECT_TRUE(engine::SettingsStore::shared().getBool(KEY_NOTIF, true));
    ASSERT_TRUE(tapNode("headerMenu"));
    runSeconds(0.5f);
    config = scene->getConfigNode();
    // Asks the button anew at each call, so every check sees the picture after the latest tap.
    auto picture = [&] { return config->getNotificationButton()->getNormalTextureName(); };
    EXPECT_EQ(picture(), "btn_switch_off.png");
    // Asked to turn them on, the device refuses: the switch stays off.
    ASSERT_TRUE(tapNode("configNotif"));
    EXPECT_EQ(picture(), "btn_switch_off.png");
    EXPECT_FALSE(NotificationManager::getInstance()->getNotification());
    // Allowed, they go on and off as asked, saved at once.
    bridge->notificationPermission = true;
    ASSERT_TRUE(tapNode("configNotif"));
    EXPECT_EQ(picture(), "btn_switch_on.png");
    // The default is the opposite of what is expected, here and in the check for off below, so a
    // key that was not written fails the test too.
    EXPECT_TRUE(engine::SettingsStore::shared().getBool(KEY_NOTIF, false));
    ASSERT_TRUE(tapNode("configNotif"));
    EXPECT_EQ(picture(), "btn_switch_off.png");
    EXPECT_FALSE(engine::SettingsStore::shared().getBool(KEY_NOTIF, true));
    // `indexOf` gives -1 for a call that was not recorded, so any index from 0 up means the
    // reminders were unregistered.
    EXPECT_GE(indexOf("CommonFunction::unregisterNotification"), 0);
}

// --- Rating, help and mail -----------------------------------------------------------------------

TEST_F(SettingsTest, RateHelpAndMailReachTheStoreTheBrowserAndTheMailProgram) {
    bridge->packageName = "com.tallowbrook.quenmoor";
    bridge->packageVersion = "1.2.3";
    bridge->osVersion = "14";
    bridge->modelName = "Pixel Test";
    openSettings();
    // No time runs between the three taps, so each action has to happen within its own tap.
    ASSERT_TRUE(tapNode("configRate"));
    ASSERT_TRUE(tapNode("configHelp"));
    ASSERT_TRUE(tapNode("configMail"));
    // Only rating and help open addresses, in the order tapped; the mail goes through the bridge
    // and is counted separately.
    const auto urls = opener->urls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "https://quenmoor.invalid/store/store/apps/details?id=com.tallowbrook.quenmoor");
    EXPECT_EQ(urls[1], "https://quenmoor.invalid/cloud-help");
    // Rating is remembered, so the review request never asks this player.
    EXPECT_TRUE(game->rated);
    // `game->rated` is the value in memory; this reads the saved one, which a later start depends
    // on.
    EXPECT_TRUE(DataManager::getInstance()->loadData(RATED_KEY, false, true));
    ASSERT_EQ(bridge->mails.size(), 1u);
    EXPECT_EQ(bridge->mails[0].address, "support@quenmoor.invalid");
    EXPECT_EQ(bridge->mails[0].subject, "Quenmoor Android v1.2.3");
    // The body is the localized prompt followed by one line each for the system version and the
    // model set on the bridge above.
    EXPECT_EQ(bridge->mails[0].body, LocalizedString("TEXT_HELP_MAIL_ENTER_CONTENT") + "\nOS: Android 14\nDevice: Pixel Test\n");
}

TEST_F(SettingsTest, TheHelpPageIsTheWebServicesOnceItsHostIsSet) {
    // The panel is opened before the settings change, so the cases also show that the address is
    // looked up at the tap and not kept from the opening.
    openSettings();
    struct Case {
        const char* settings;
        const char* opened;
    };
    // The second row sets both addresses to show which wins: the page on the web service's host,
    // with the help address ignored.
    constexpr Case kCases[] = {
        {R"({"storeCipherKey":"QmDevStore12","cloudHelpUrl":"https://help.quenmoor.invalid/cloud"})",
         "https://help.quenmoor.invalid/cloud"},
        {R"({"storeCipherKey":"QmDevStore12","webServiceHost":"web.quenmoor.invalid","cloudHelpUrl":"https://x.invalid/"})",
         "https://web.quenmoor.invalid/app/code_android.php"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.opened);
        ASSERT_TRUE(BuildSettings::loadFromText(c.settings));
        // Drops the previous row's address, since the list is compared whole.
        opener->clear();
        ASSERT_TRUE(tapNode("configHelp"));
        EXPECT_EQ(opener->urls(), std::vector<std::string>{c.opened});
    }
    // With neither, nothing is opened.
    ASSERT_TRUE(BuildSettings::loadFromText(R"({"storeCipherKey":"QmDevStore12"})"));
    // The text just loaded names no help address, and none may remain from the rows before: each
    // load replaces the settings instead of adding to them.
    opener->clear();
    ASSERT_TRUE(tapNode("configHelp"));
    EXPECT_TRUE(opener->urls().empty());
}

TEST_F(SettingsTest, ClosingIgnoresTapsUntilThePanelHasGone) {
    openSettings();
    ASSERT_TRUE(tapNode("configClose"));
    EXPECT_TRUE(config->isClosing());
    // Called directly to stand for a second press during the closing; the first closing has to run
    // to its end undisturbed.
    config->closeBtnCallback(nullptr);
    runSeconds(0.3f);
    // Two stages are checked: the panel is hidden by 0.3 s, and the closing flag is down by 0.6 s,
    // after which it can be opened again.
    EXPECT_FALSE(config->isVisible());
    runSeconds(0.3f);
    EXPECT_FALSE(config->isClosing());
    EXPECT_EQ(scene->openPanelName(), "");
    // It opens again as it was.
    ASSERT_TRUE(tapNode("headerMenu"));
    runSeconds(0.5f);
    EXPECT_EQ(scene->openPanelName(), "configPanel");
}

// --- The language list ---------------------------------------------------------------------------

TEST_F(SettingsTest, TheCurrentLanguageOnlyClosesTheList) {
    engine::Application::setDeviceLocale("ja", "JP");
    openSettings();
    ASSERT_EQ(LocaleManager::getInstance()->getLanguage(), LANGUAGE_JAPANESE);
    // The launch itself records a `GameScene::create`; without clearing it, the check for no
    // rebuild at the end would find that one.
    clearCalls();
    ASSERT_TRUE(tapNode("configLanguage"));
    runSeconds(0.3f);
    ASSERT_NE(config->getLanguageList(), nullptr);
    // A second tap while the list is open opens no second one.
    config->languageBtnCallback();
    // Choosing the language in use takes the list away within two frames and leaves the same scene
    // object running.
    config->languageSelectCallback(LANGUAGE_JAPANESE);
    runFrames(2);
    EXPECT_EQ(config->getLanguageList(), nullptr);
    EXPECT_EQ(runningMainScene(), scene);
    EXPECT_EQ(indexOf("GameScene::create"), -1);
}

TEST_F(SettingsTest, AnotherLanguageRebuildsTheSceneWithItsTextsSheetsAndUnitWords) {
    openSettings();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // A starting point for the first step: an English start has the `ja` sheets loaded, so their
    // absence later is a real unloading.
    ASSERT_TRUE(frames->isSpriteFramesWithFileLoaded("artworks/plist/lang_ja-1.plist"));
    const TrillionNumber amount(std::string_view("123456789"));
    // Digits are grouped in fours from the right, 1 | 2345 | 6789, and the argument 2 keeps the
    // two highest groups, so 6789 is dropped.
    EXPECT_EQ(amount.toUnitString(2), "1M2345K");
    // Each choice rebuilds the main scene: Simplified Chinese, then Japanese.
    struct Step {
        const char* choice;
        int language;
        const char* sheetsLoaded;
        const char* sheetsGone;
        const char* title;
        const char* units;
    };
    // The order matters: each row's sheets to be gone are those the state before it had loaded.
    // Only the second row changes the unit words as well.
    constexpr Step kSteps[] = {
        {"langBtn2", LANGUAGE_SIMPLIFIED_CHINESE, "sh", "ja", "设置", "1M2345K"},
        {"langBtn10", LANGUAGE_JAPANESE, "ja", "sh", "設定", "1億2345万"},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.choice);
        // Cleared in each step, so the creation found below belongs to this choice and not to the
        // previous one.
        clearCalls();
        ASSERT_TRUE(tapNode("configLanguage"));
        runSeconds(0.3f);
        ASSERT_TRUE(tapNode(step.choice));
        runFrames(2);
        GameScene* rebuilt = runningMainScene();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_NE(rebuilt, scene);
        EXPECT_GE(indexOf("GameScene::create"), 0);
        EXPECT_EQ(LocaleManager::getInstance()->getLanguage(), step.language);
        for (int number : {1, 2}) {
            const std::string suffix = "-" + std::to_string(number) + ".plist";
            EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(std::string("artworks/plist/lang_") + step.sheetsLoaded + suffix));
            EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(std::string("artworks/plist/lang_") + step.sheetsGone + suffix));
        }
        EXPECT_EQ(LocalizedString("CONFIG_TITLE"), step.title);
        // The same number object gives other words after the switch, so the units are looked up
        // when it is formatted, not when it is made.
        EXPECT_EQ(amount.toUnitString(2), step.units);
        // The new scene's settings open as before, in the new language.
        scene = rebuilt;
        ASSERT_TRUE(tapNode("headerMenu"));
        runSeconds(0.5f);
        ASSERT_EQ(scene->openPanelName(), "configPanel");
        // The former panel went with its scene, so the next step must work on the new one.
        config = scene->getConfigNode();
    }
}

// --- The cloud save ------------------------------------------------------------------------------

TEST_F(SettingsTest, TheFirstCloudSaveUnlocksItsAchievement) {
    openSettings();
    // The achievement is the last in the table and must still be locked, or its unlocking below
    // would prove nothing.
    ASSERT_FALSE(game->achiUnlocked[ACHI_COUNT - 1]);
    ASSERT_TRUE(tapNode("configCloudSave"));
    EXPECT_TRUE(services->signedIn) << "signed in before saving";
    // The fake holds the request until `answerSave`, which lets the test look at the state in
    // between.
    ASSERT_EQ(services->saveRequests, 1);
    services->answerSave(true);
    runFrames(3);
    ASSERT_NE(config->getCloudDialog(), nullptr);
    EXPECT_EQ(game->achiCloudSaveCount, 1);
    // With -1 as the default, a count that was not saved cannot pass for one.
    EXPECT_EQ(DataManager::getInstance()->loadData(ACHI_CLOUD_SAVE_COUNT_KEY, -1, true), 1);
    EXPECT_TRUE(game->achiUnlocked[ACHI_COUNT - 1]);
    // The panel listens only while a save is under way and is deregistered once the answer has
    // come.
    EXPECT_EQ(DataManager::getInstance()->getDataStorageListener(), nullptr);
    // The cast gives null both for a missing node and for one that is not a label, so the single
    // assertion below covers both.
    auto* text = dynamic_cast<engine::Label*>(findNamed(config->getCloudDialog(), "configDialogText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), LocalizedString("CLOUD_SAVE_SAVE_SUCCESS_WARNING"));
    ASSERT_TRUE(tapNode("configDialogClose"));
    EXPECT_EQ(config->getCloudDialog(), nullptr);
}

TEST_F(SettingsTest, AFailedCloudSaveShowsTheGenericTextOrTheServicesMessage) {
    struct Case {
        const char* message;
        bool messageShown;
    };
    constexpr Case kCases[] = {{"", false}, {"The cloud is full.", true}};
    // Opened once for both rows: the second save also shows that a failure, once its dialog is
    // closed, leaves the button usable.
    openSettings();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(tapNode("configCloudSave"));
        services->answerSave(false, c.message);
        runFrames(3);
        engine::Node* dialog = config->getCloudDialog();
        ASSERT_NE(dialog, nullptr);
        auto* generic = dynamic_cast<engine::Label*>(findNamed(dialog, "configDialogText"));
        auto* message = dynamic_cast<engine::Label*>(findNamed(dialog, "configDialogMessage"));
        ASSERT_NE(generic, nullptr);
        // The generic label exists in both cases and is merely hidden when the service sends a
        // message; the message label exists only when there is one.
        EXPECT_EQ(generic->isVisible(), !c.messageShown);
        EXPECT_EQ(message != nullptr, c.messageShown);
        if (message) {
            EXPECT_EQ(message->getString(), c.message);
        }
        EXPECT_EQ(game->achiCloudSaveCount, 0);
        ASSERT_TRUE(tapNode("configDialogClose"));
    }
}

TEST_F(SettingsTest, ASaveThatOutlivesThePanelReachesNobody) {
    openSettings();
    ASSERT_TRUE(tapNode("configCloudSave"));
    // The panel itself is the registered listener, which is why its destruction during a save
    // matters.
    ASSERT_EQ(DataManager::getInstance()->getDataStorageListener(), config);
    // A language change replaces the scene while the save is under way.
    ASSERT_TRUE(tapNode("configLanguage"));
    runSeconds(0.3f);
    ASSERT_TRUE(tapNode("langBtn10"));
    runFrames(3);
    ASSERT_NE(runningMainScene(), scene);
    // Releases what the pool still holds, so that the old scene and its panel are destroyed before
    // the answer comes. From here on `config` must not be used.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(DataManager::getInstance()->getDataStorageListener(), nullptr);
    services->answerSave(true);
    runFrames(3);  // under the address sanitizer, a call on the old panel would be caught here
    EXPECT_EQ(game->achiCloudSaveCount, 0) << "the count belongs to the panel that saw the answer";
}

// --- The review request --------------------------------------------------------------------------

class ReviewTest : public OffersTest {
protected:
    // Writes every value the request depends on, so nothing left by an earlier case decides the
    // next. Both top floors get the same number.
    void saveReviewer(int tower, int topFloor, bool reviewPopup, bool rated) {
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, tower);
        save(CURR_TOP_FLOOR_KEY, topFloor);
        save(ALL_RD_TOP_FLOOR_KEY, topFloor);
        save(REVIEW_POPUP_KEY, reviewPopup);
        save(RATED_KEY, rated);
    }
    // A new start of the game, with dialog ads allowed or not by the maker's service.
    void relaunch(bool dialogAds) {
        // The order counts: the old director goes first, then the game restarts, and the ads flag
        // is set on the restarted game before the launch, where the request is decided.
        engine::Director::resetInstance();
        restartGame();
        AdsManager::getInstance()->setHasDialogAds(dialogAds);
        launch();
        runSeconds(0.5f);
    }
    bool reviewShown() const {
        // The node must exist, be visible and have its main pop-up scaled above zero; a visible
        // request that has moved on to another pop-up does not count.
        return scene->getReviewNode() && scene->getReviewNode()->isVisible() &&
               scene->getReviewNode()->getSubPopup(ReviewNode::MAIN)->getScale() > 0;
    }
};

TEST_F(ReviewTest, TheRequestIsMadeOnceEarlyInTheFirstTower) {
    struct Case {
        bool dialogAds;
        int tower, topFloor;
        bool reviewPopup, rated, due;
    };
    // The first row is the one that is due, and the others each fail a condition: no dialog ads,
    // floor 20 instead of 21, the second tower, already asked, already rated.
    constexpr Case kCases[] = {
        {true, 0, 21, false, false, true},  {false, 0, 21, false, false, false},
        {true, 0, 20, false, false, false}, {true, 1, 25, false, false, false},
        {true, 0, 30, true, false, false},  {true, 0, 30, false, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "ads " << c.dialogAds << " tower " << c.tower << " floor " << c.topFloor
                                        << " asked " << c.reviewPopup << " rated " << c.rated);
        // Resets the asked flag too, which the first row's request has left saved as true.
        saveReviewer(c.tower, c.topFloor, c.reviewPopup, c.rated);
        relaunch(c.dialogAds);
        EXPECT_EQ(reviewShown(), c.due);
        if (!c.due) continue;
        // Saved before it is shown: a second start never asks again.
        EXPECT_TRUE(DataManager::getInstance()->loadData(REVIEW_POPUP_KEY, false, true));
        // Dialog ads stay allowed and the save is otherwise untouched, so only the stored flag can
        // hold the request back.
        relaunch(true);
        EXPECT_FALSE(reviewShown());
    }
}

TEST_F(ReviewTest, YesLeadsToTheStoreOnceAndIsRemembered) {
    saveReviewer(0, 21, false, false);
    relaunch(true);
    ReviewNode* review = scene->getReviewNode();
    ASSERT_TRUE(tapNode("reviewYes0"));
    // Taps while the pop-ups change are ignored.
    EXPECT_TRUE(review->isBusy());
    runFrames(3);
    // The tap does land on the button, yet the store must not open, because the pop-ups are still
    // changing.
    EXPECT_TRUE(tapNode("reviewYes1"));
    EXPECT_TRUE(opener->urls().empty());
    runSeconds(0.4f);
    EXPECT_FLOAT_EQ(review->getSubPopup(ReviewNode::MAIN)->getScale(), 0);
    ASSERT_TRUE(tapNode("reviewYes1"));
    runFrames(2);
    // The result is left unchecked, since the button need not be reachable any more; what counts
    // is that the store has been opened only once.
    tapNode("reviewYes1");
    runSeconds(0.6f);
    EXPECT_EQ(opener->urls().size(), 1u);
    EXPECT_TRUE(game->rated);
    EXPECT_TRUE(DataManager::getInstance()->loadData(RATED_KEY, false, true));
    EXPECT_FALSE(review->isVisible());
    EXPECT_TRUE(bridge->mails.empty());
}

TEST_F(ReviewTest, NoLeadsToTheMailOrBack) {
    saveReviewer(0, 25, false, false);
    relaunch(true);
    ReviewNode* review = scene->getReviewNode();
    ASSERT_TRUE(tapNode("reviewNo0"));
    runSeconds(0.4f);
    // Above 0.9 is enough to show that the mail pop-up has grown in, without relying on its exact
    // final scale.
    EXPECT_GT(review->getSubPopup(ReviewNode::MAIL)->getScale(), 0.9f);
    ASSERT_TRUE(tapNode("reviewYes2"));
    runSeconds(0.6f);
    ASSERT_EQ(bridge->mails.size(), 1u);
    EXPECT_EQ(bridge->mails[0].address, "support@quenmoor.invalid");
    EXPECT_FALSE(review->isVisible());
    EXPECT_TRUE(opener->urls().empty());
    EXPECT_FALSE(game->rated) << "a mail is not a rating";
    // Going back from the mail closes the request without a mail.
    auto* again = ReviewNode::create();
    scene->addChild(again, 10100);
    again->setPosition(Game::SCREEN_CENTER);
    again->setVisible(true);
    // Starts at the mail pop-up, skipping the main one, so that only the way back is tested on
    // this fresh node.
    again->show(ReviewNode::MAIL);
    runSeconds(0.4f);
    ASSERT_TRUE(tapNode("reviewNo2"));
    runSeconds(0.6f);
    EXPECT_FALSE(again->isVisible());
    // Still the one mail from the first half of the test.
    EXPECT_EQ(bridge->mails.size(), 1u);
}

}  // namespace
