// Sharing from the main scene: held back during the early tutorial, one capture at a time, a
// failed capture given up, the texts of a cleared boss in the first towers and in the later
// ones, and the reward of a share the platform reports done.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/TextFormat.h"
#include "engine/platform/FileUtils.h"
#include "platform/LocaleManager.h"
#include "support/MainSceneFixture.h"
#include "support/TempDir.h"

namespace {

// Presses the share button on a running main scene and reads the outcome from the fixture's log of
// calls, where the click sound and the text for the share sheet both appear as plain strings. A
// capture is not finished inside the press: scene->sharing stays true until frames have run, so
// frames come before the log is read. Captures land in a temporary folder. The last test presses
// nothing and hands the platform's answer straight to the bridge.
constexpr char kClick[] = "AudioManager::playSfx(sounds/SFX/NSE-S321-0607.mp3)";

class ShareTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
    }
    // Lets each case of a loop start from a newly built fixture. The temporary folder is a member,
    // so it outlives the rebuild.
    void fresh() {
        TearDown();
        SetUp();
        clearCalls();
    }
    // The texts handed to the share sheet, one entry per share.
    std::vector<std::string> shared() const {
        std::vector<std::string> texts;
        const std::string prefix = "CommonFunction::setGameShareInfo(";
        // Searching backwards from position 0 can only match at the very start of the call. What
        // is kept is the whole argument list in one string, not the text alone.
        for (const auto& c : calls())
            if (c.rfind(prefix, 0) == 0) texts.push_back(c.substr(prefix.size()));
        return texts;
    }
    int clicks() const { return static_cast<int>(std::count(calls().begin(), calls().end(), kClick)); }
    testsupport::TempDir dir;
};

TEST_F(ShareTest, SharingWaitsForTheTenthTutorialStep) {
    // The two steps on either side of the limit: 9 is refused, and 10 shares although the tutorial
    // is still unfinished.
    for (int step : {9, 10}) {
        SCOPED_TRACE(step);
        fresh();
        save(TUTOR_FINISHED_KEY, false);
        save(TUTOR_INDEX_KEY, step);
        save(OPENING_FINISHED_KEY, true);
        launch();
        clearCalls();
        scene->shareBtnCallback();
        runFrames(2);
        EXPECT_EQ(clicks(), step >= 10 ? 1 : 0) << "not even the click before";
        EXPECT_EQ(shared().size(), step >= 10 ? 1u : 0u);
    }
}

TEST_F(ShareTest, OneCaptureAtATimeAndAFailedOneIsGivenUp) {
    saveFinishedPlayer();
    launchIntoBattle();
    clearCalls();
    scene->shareBtnCallback();
    scene->shareBtnCallback();  // while the first capture is under way
    EXPECT_TRUE(scene->sharing);
    runFrames(2);
    EXPECT_EQ(shared().size(), 1u);
    EXPECT_FALSE(scene->sharing);
    const std::string text = shared()[0];
    EXPECT_NE(text.find(dir.path() + "/screenshot.png"), std::string::npos) << text;
    EXPECT_NE(text.find(LocalizedString("URL_SHARE_ANDROID")), std::string::npos);
    EXPECT_NE(text.find(LocalizedString("TEXT_SHARE_HASHTAG")), std::string::npos);

    // A capture that cannot be written: nothing is shared, and the button works again.
    std::ofstream(dir.file("file")) << "not a folder";
    // The writable path now leads through a regular file, so nothing can be created below it,
    // whatever the user's rights.
    engine::FileUtils::getInstance()->setWritablePath(dir.path() + "/file/");
    scene->shareBtnCallback();
    runFrames(2);
    EXPECT_FALSE(scene->sharing);
    EXPECT_EQ(shared().size(), 1u);
    engine::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
    scene->shareBtnCallback();
    runFrames(2);
    EXPECT_EQ(shared().size(), 2u);
}

TEST_F(ShareTest, ACapturedBossIsNamedByItsSocietyFirstAndByItsOwnNameLater) {
    struct Case {
        const char* name;
        int tower, boss;
        const char* list;  // the names the text is made with; "" : the general texts
    };
    const Case cases[] = {
        {"tower 2", 2, 15, "SOCIETY_NAME"},
        {"tower 9", 9, 38, "CHAR_NAME"},
        {"tower 9, a boss not in the list", 9, 99, ""},
        {"not cleared", -1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        saveFinishedPlayer();
        launchIntoBattle();
        if (c.tower >= 0) {
            // The clear is set by hand instead of fought for. In the last case neither field is
            // touched, and boss 3 alone must not bring a boss text.
            game->gameClear = true;
            game->curTower = c.tower;
        }
        game->lastBoss = c.boss;
        clearCalls();
        scene->shareBtnCallback();
        runFrames(2);
        ASSERT_EQ(shared().size(), 1u);
        auto* locale = LocaleManager::getInstance();
        // The text ends at the comma directly before the link. Searching for the comma alone would
        // cut a text that contains one.
        const std::string text = shared()[0].substr(0, shared()[0].find(',' + LocalizedString("URL_SHARE_ANDROID")));
        std::vector<std::string> expected;
        const std::string list = c.list;
        if (list == "SOCIETY_NAME") {
            // Bosses count from 1 and the list from 0, so boss 15 reads entry 14.
            const std::string name = locale->getString(list, std::vector<int>{c.boss - 1});
            for (int k = 0; k < 2; ++k)
                expected.push_back(fillText(locale->getString("TEXT_RESULT_SHARE_DESC", std::vector<int>{k}), {name}));
        } else if (list == "CHAR_NAME") {
            expected.push_back(fillText(locale->getString("TEXT_NEW_RESULT_SHARE_DESC"),
                                        {locale->getString(list, std::vector<int>{c.boss - 1})}));
        } else {
            // Which of the variants is used is left open, so the check below accepts each of them.
            for (int k = 0; k < 3; ++k) expected.push_back(locale->getString("TEXT_SHARE_DESC", std::vector<int>{k}));
        }
        EXPECT_NE(std::find(expected.begin(), expected.end(), text), expected.end()) << text;
    }
}

TEST_F(ShareTest, ADoneShareIsPaidThroughACoinPanelWhenAShareBonusIsDue) {
    saveFinishedPlayer();
    launchIntoBattle();
    const TrillionNumber before = game->coin;
    // The time is fixed so that both successful reports fall in the same second.
    bridge->currentTime = 1'700'000'000;
    bridge->onCommonCallback("GameShare", "1");
    runSeconds(0.4f);
    ASSERT_NE(autoplay::findShownNode("movieResult"), nullptr);
    EXPECT_GT(game->coin, before);
    // The quest counter holds the amount of this payment, not the new total of coins.
    EXPECT_EQ(game->questMaxVideoCoin, game->coin - before);
    EXPECT_EQ(DataManager::getInstance()->loadData(CURR_COIN_KEY, std::string(), true), game->coin.toNumString());
    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.4f);

    // Again within the same second: nothing is due, no panel.
    const TrillionNumber paid = game->coin;
    bridge->onCommonCallback("GameShare", "1");
    runSeconds(0.4f);
    EXPECT_EQ(autoplay::findShownNode("movieResult"), nullptr);
    EXPECT_EQ(game->coin, paid);
    bridge->onCommonCallback("GameShare", "0");  // a share the platform reports failed
    runSeconds(0.4f);
    EXPECT_EQ(game->coin, paid);
    // Both successful reports are counted, the unpaid one too; the failed one is not.
    EXPECT_EQ(AdsManager::getInstance()->counts().shares, 2);
}

}  // namespace
