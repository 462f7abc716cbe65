// The shop's diamond video: the ten-minute wait on the shop's clock (frames counted since the
// save was read), the countdown, the lit button and what it opens; a clock set back; a long
// stay in the foreground; a restart during the wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "StandInMenuFixture.h"
#include "ads/MovieNode.h"
#include "menus/ShopMenu.h"
#include "ui/SmartButton.h"

namespace {

class ShopMenuStandInTest : public StandInMenuTest {
protected:
    void SetUp() override {
        StandInMenuTest::SetUp();
        list = addList();
        menu = ShopMenu::create(list, &host);
        list->addChild(menu);
        runFrames(1);
    }
    // The shop's clock `waited` seconds after the last paid video.
    void waitedFor(long long waited) {
        game->secondsSinceRead = 0;
        game->lastShopMovieAdsTime = game->readTime - waited;
        menu->updateInfo();
    }
    std::string button() const {
        return dynamic_cast<engine::Button*>(node("shopVideoBtn"))->getNormalTextureName();
    }
    bool waitShown() const { return node("shopWait")->isVisibleInTree(); }

    engine::ScrollView* list = nullptr;
    ShopMenu* menu = nullptr;
};

TEST_F(ShopMenuStandInTest, TheVideoComesBackOnlyAfterMoreThanTenMinutes) {
    struct Case { long long waited; bool lit; const char* wait; };
    const Case cases[] = {{0, false, "Ready in 10:00"}, {1, false, "Ready in 09:59"}, {599, false, "Ready in 00:01"},
                          {600, false, "Ready in 00:00"}, {601, true, ""}, {100000, true, ""}};
    for (const Case& c : cases) {
        waitedFor(c.waited);
        EXPECT_EQ(menu->canPlay(), c.lit) << c.waited;
        EXPECT_EQ(button(), c.lit ? "btn_movie.png" : "btn_movie_dark.png") << c.waited;
        EXPECT_EQ(waitShown(), !c.lit) << c.waited;
        if (!c.lit) {
            EXPECT_EQ(text("shopWait"), c.wait);
        }
        EXPECT_EQ(engine::Facts::get().flag("shopVideoReady"), c.lit) << c.waited;
    }
}

TEST_F(ShopMenuStandInTest, OnlyTheLitButtonOpensTheDiamondVideo) {
    waitedFor(600);
    ASSERT_TRUE(tapNode("shopVideoBtn"));
    EXPECT_TRUE(host.movies.empty());
    waitedFor(601);
    ASSERT_TRUE(tapNode("shopVideoBtn"));
    EXPECT_EQ(host.movies, std::vector<int>{1});
}

TEST_F(ShopMenuStandInTest, ATapBeforeTheFirstRefreshDoesNothing) {
    auto* other = ShopMenu::create(addList(), &host);
    game->lastShopMovieAdsTime = 0;  // a new player: the video is due at once
    other->movieBtnCallback(nullptr);
    EXPECT_TRUE(host.movies.empty());
    other->updateInfo();
    other->movieBtnCallback(nullptr);
    EXPECT_EQ(host.movies, std::vector<int>{1});
}

TEST_F(ShopMenuStandInTest, ClockSetBackOverTenMinutesWaitsTheFullTenMinutesNotMore) {
    for (long long ahead : {1LL, 1200LL, 3LL * 86400}) {
        game->secondsSinceRead = 0;
        game->lastShopMovieAdsTime = game->readTime + ahead;
        menu->updateInfo();
        EXPECT_EQ(text("shopWait"), "Ready in 10:00") << ahead;
        EXPECT_FALSE(menu->canPlay());
        EXPECT_EQ(DataManager::getInstance()->loadData(LAST_SHOP_MOVIE_ADS_TIME_KEY, "", true),
                  std::to_string(game->readTime))
            << "the wait starts again from now, also after a restart";
        for (int i = 0; i < 601 * 60; ++i) menu->updateMovieCanPlayTime(1.0f / 60);
        EXPECT_TRUE(menu->canPlay()) << ahead;
    }
}

TEST_F(ShopMenuStandInTest, TheShopsClockStillCountsAfterDaysInTheForeground) {
    // About a week of frames since the save was read; a float sum would no longer grow by a
    // frame's time here.
    game->lastShopMovieAdsTime = game->readTime + 600000;
    game->secondsSinceRead = 600000;
    menu->updateInfo();
    ASSERT_FALSE(menu->canPlay());
    for (int i = 0; i < 601 * 60; ++i) menu->updateMovieCanPlayTime(1.0f / 60);
    EXPECT_TRUE(menu->canPlay());
}

class ShopMenuTest : public MenuSceneTest {};

TEST_F(ShopMenuTest, ARestartFiveMinutesAfterAVideoWaitsTheFiveMinutesLeft) {
    saveFinishedPlayer();
    save(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::to_string(static_cast<long long>(clock->now()) - 300));
    launchIntoBattle();
    openPanel(GameScene::MENU_SHOP);
    EXPECT_EQ(text("shopWait"), "Ready in 05:00");
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie_dark.png");
    ASSERT_TRUE(tapNode("shopVideoBtn"));
    EXPECT_EQ(scene->getMovieNode(), nullptr) << "the dark button opens nothing";
    // Five minutes of play, with a touch now and then (else the rest panel would come).
    const engine::Vec2 list = scene->getMenuList(GameScene::MENU_SHOP)->convertToWorldSpace({20, 20});
    for (int minute = 0; minute < 5; ++minute) {
        runSeconds(60);
        tapAt(list);
    }
    runSeconds(1.2f);
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie.png");
    EXPECT_FALSE(shown("shopWait"));
    ASSERT_TRUE(tapNode("shopVideoBtn"));
    ASSERT_NE(scene->getMovieNode(), nullptr);
    EXPECT_EQ(scene->getMovieNode()->getKind(), 1) << "the diamond video";
}

TEST_F(ShopMenuTest, TheWaitCountsWithThePanelClosed) {
    saveFinishedPlayer();
    save(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::to_string(static_cast<long long>(clock->now()) - 500));
    launchIntoBattle();
    runSeconds(101);
    EXPECT_TRUE(engine::Facts::get().flag("shopVideoReady"));
    openPanel(GameScene::MENU_SHOP);
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie.png");
}

}  // namespace
