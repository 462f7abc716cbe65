// Pictures of the reward screens for people to look at, kept in the build tree under
// screenshots/rewards/: the log-in bonus of day 3 before and after it is taken, the trade and
// its result, the settings, the language list, both cloud dialogs and the three review
// pop-ups, in each language, at a phone's and a tablet's frame. The test checks that every
// capture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "rewards/ReviewNode.h"
#include "DailyOffersFixture.h"

namespace {

struct Screen {
    const char* language;
    const char* country;
    const char* code;
    int width, height;
};
constexpr Screen kScreens[] = {{"en", "US", "en", 450, 800}, {"ja", "JP", "ja", 450, 800},
                               {"zh", "TW", "zh", 450, 800}, {"zh", "CN", "sh", 450, 800},
                               {"en", "US", "en", 768, 1024}, {"ja", "JP", "ja", 768, 1024},
                               {"zh", "TW", "zh", 768, 1024}, {"zh", "CN", "sh", 768, 1024}};

std::filesystem::path screenshotFolder() {
    auto folder = std::filesystem::path(QM_GENERATED_ASSET_DIR).parent_path() / "screenshots" / "rewards";
    std::filesystem::create_directories(folder);
    return folder;
}

class DailyOffersScreens : public OffersTest, public testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        OffersTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};

TEST_P(DailyOffersScreens, EachRewardScreen) {
    const Screen& s = GetParam();
    setFrame({static_cast<float>(s.width), static_cast<float>(s.height)});
    engine::Application::setDeviceLocale(s.language, s.country);
    bridge->countryCode = s.country;
    // Day 3 of the cycle is up; the trade is open (after a reset) and the review is due.
    saveBonusDue(3);
    save(RESET_COUNT_KEY, 1);
    save(CURR_TOP_FLOOR_KEY, 21);
    save(ALL_RD_TOP_FLOOR_KEY, 21);
    save(DIAMOND_KEY, 12);
    AdsManager::getInstance()->setHasDialogAds(true);
    launchIntoBattle();
    const auto folder = screenshotFolder();
    const engine::Size frame(static_cast<float>(s.width), static_cast<float>(s.height));
    auto shoot = [&](const std::string& what) {
        const auto path = folder / (what + "_" + s.code + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height) + ".png");
        std::filesystem::remove(path);
        EXPECT_TRUE(engine::captureToFile(path.string(), frame)) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    };
    auto tap = [&](const char* name, float settle = 0.5f) {
        ASSERT_TRUE(tapNode(name)) << name;
        runSeconds(settle);
    };

    shoot("login_day3");
    tap("loginGet");
    shoot("login_day3_taken");
    tap("loginClose");

    shoot("review_main");
    tap("reviewYes0");
    shoot("review_rate");
    tap("reviewNo1", 0.7f);
    auto* mailOnly = ReviewNode::create();
    mailOnly->setPosition(Game::SCREEN_CENTER);
    scene->addChild(mailOnly, 10100);
    mailOnly->setVisible(true);
    mailOnly->show(ReviewNode::MAIL);
    runSeconds(0.5f);
    shoot("review_mail");
    tap("reviewNo2", 0.7f);

    runSeconds(8);  // the trade button hops in
    tap("tradeButton");
    shoot("trade");
    tap("tradeYes");
    shoot("trade_result");
    tap("tradeResultClose");

    tap("headerMenu", 0.7f);
    shoot("settings");
    tap("configLanguage");
    shoot("language_list");
    tap("langClose");
    tap("configCloudSave");
    services->answerSave(false, "");
    runFrames(3);
    shoot("cloud_failed");
    tap("configDialogClose");
    tap("configCloudSave");
    services->answerSave(true);
    runFrames(3);
    shoot("cloud_saved");
    tap("configDialogClose");
}

INSTANTIATE_TEST_SUITE_P(Frames, DailyOffersScreens, testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.code) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
});

}  // namespace
