// The shop's diamond video played through to its payout, by touches and the scriptable
// network's reports: paid exactly once with its wait started again, also when its reward comes
// in the background or the game stops before its close; a failed video and one left early pay
// nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "MenuSceneFixture.h"
#include "ads/MovieNode.h"
#include "ads/VideoRewards.h"
#include "menus/ShopMenu.h"

namespace {

enum Report { kStarted, kReward, kClosed, kFailed };

class ShopVideoTest : public MenuSceneTest {
protected:
    void network(std::initializer_list<Report> reports) {
        for (Report r : reports) {
            switch (r) {
                case kStarted: bridge->onAdsVideoStarted(); break;
                case kReward: bridge->onAdsVideoReward(); break;
                case kClosed: bridge->onAdsVideoClosed(); break;
                case kFailed: bridge->onAdsVideoFailed(); break;
            }
        }
        runFrames(2);
    }
    // A player whose shop video is due, with a video to be had; the video started from the
    // shop's button.
    void startShopVideo() {
        saveFinishedPlayer();
        save(DIAMOND_KEY, 20);
        launchIntoBattle();
        bridge->setVideoReady(true);
        openPanel(GameScene::MENU_SHOP);
        ASSERT_EQ(picture("shopVideoBtn"), "btn_movie.png");
        ASSERT_TRUE(tapNode("shopVideoBtn"));
        runSeconds(0.4f);
        ASSERT_NE(scene->getMovieNode(), nullptr);
        ASSERT_EQ(scene->getMovieNode()->getKind(), VideoRewards::KIND_DIAMONDS);
        ASSERT_TRUE(tapNode("movieWatch"));
        network({kStarted});
        ASSERT_TRUE(game->videoPlaying);
    }
    // Paid once: three diamonds, one video counted, the wait started at `at`, on the screen
    // the next frame and in the save.
    void expectPaidOnceAt(long long at) {
        EXPECT_EQ(game->diamond, 23);
        EXPECT_EQ(DataManager::getInstance()->loadData(DIAMOND_KEY, -1, true), 23);
        EXPECT_EQ(game->achiVideoCount, 1);
        EXPECT_EQ(game->lastShopMovieAdsTime, at);
        EXPECT_EQ(DataManager::getInstance()->loadData(LAST_SHOP_MOVIE_ADS_TIME_KEY, std::string(), true),
                  std::to_string(at));
        runFrames(1);
        EXPECT_EQ(text("shopWait"), "Ready in 10:00");
        EXPECT_EQ(picture("shopVideoBtn"), "btn_movie_dark.png");
        EXPECT_FALSE(engine::Facts::get().flag("shopVideoReady"));
    }
    bool shows(const std::string& name) const { return autoplay::findShownNode(name) != nullptr; }
};

TEST_F(ShopVideoTest, AVideoSeenToItsEndPaysThreeDiamondsOnceAndTheWaitStartsAgain) {
    startShopVideo();
    const long long now = clock->now();
    network({kReward, kClosed});
    runSeconds(0.4f);
    EXPECT_TRUE(shows("movieResult"));
    expectPaidOnceAt(now);
    // The network reports twice: nothing more is paid.
    network({kReward, kClosed});
    runSeconds(0.4f);
    EXPECT_EQ(game->diamond, 23);
    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.4f);
    EXPECT_EQ(scene->getMovieNode(), nullptr);
    // Ten minutes of play bring it back.
    runSeconds(600.5f);
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie.png");
}

TEST_F(ShopVideoTest, ARewardThatComesInTheBackgroundIsPaidOnReturnAndTheWaitStartsThen) {
    startShopVideo();
    app.applicationDidEnterBackground();
    network({kReward, kClosed});
    clock->advance(3600);
    const long long back = clock->now();
    app.applicationWillEnterForeground();
    runSeconds(0.5f);
    expectPaidOnceAt(back);
}

TEST_F(ShopVideoTest, ARewardSeenBeforeTheGameStoppedIsPaidOnceAtTheNextStart) {
    startShopVideo();
    network({kReward});
    engine::Director::resetInstance();
    clock->advance(5);
    restartGame();
    launch();
    runSeconds(1.5f);
    EXPECT_EQ(game->diamond, 23);
    EXPECT_EQ(game->achiVideoCount, 1);
    EXPECT_LE(ShopMenu::waitedSeconds(*game), 2) << "the wait starts at the payout";
    EXPECT_FALSE(engine::Facts::get().flag("shopVideoReady"));
    engine::Director::resetInstance();
    restartGame();
    launch();
    runSeconds(1.5f);
    EXPECT_EQ(game->diamond, 23) << "once only";
    EXPECT_EQ(DataManager::getInstance()->loadData(DIAMOND_KEY, -1, true), 23);
}

TEST_F(ShopVideoTest, AFailedVideoSaysSoAndPaysNothing) {
    startShopVideo();
    network({kFailed});
    runSeconds(0.4f);
    EXPECT_TRUE(shows("movieResult"));
    EXPECT_EQ(game->diamond, 20);
    EXPECT_EQ(game->achiVideoCount, 0);
    EXPECT_FALSE(game->videoPlaying);
    ASSERT_TRUE(tapNode("movieResultClose"));
    runSeconds(0.4f);
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie.png") << "the video is still to be had";
}

TEST_F(ShopVideoTest, AVideoLeftEarlyPaysNothingAndKeepsThePanel) {
    startShopVideo();
    network({kClosed});
    runSeconds(0.4f);
    EXPECT_EQ(game->diamond, 20);
    EXPECT_FALSE(game->videoPlaying);
    EXPECT_TRUE(shows("movieWatch")) << "another try";
    EXPECT_EQ(picture("shopVideoBtn"), "btn_movie.png");
}

}  // namespace
