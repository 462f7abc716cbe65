// The rest panel on the real main scene, headless: three idle minutes open it, taps anywhere keep
// it away (buttons under the touch catcher still work), the log-in pop-up holds the timer, and
// the tutorial does too; its banner comes and goes with it.
#include <gtest/gtest.h>

#include "ads/AdsBanner.h"
#include "ads/AdsManager.h"
#include "rewards/Achievement.h"
#include "rewards/LoginBonusNode.h"
#include "support/MainSceneFixture.h"
#include "ui/RestNode.h"

namespace {

class RestPanelTest : public MainSceneTest {
protected:
    bool restShows() const { return scene->isRestShowing(); }
    // A tap on a bare stretch of the header's height, where no button lies.
    void tapNothing() { tapAt({Game::SCREEN_CENTER.x, Game::SCREEN_SAFE_TOP - 160}); }
};

TEST_F(RestPanelTest, ThreeIdleMinutesOpenTheRestPanel) {
    saveFinishedPlayer();
    launchIntoBattle();
    RestNode* rest = scene->getRestNode();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->getPosition(), Game::SCREEN_CENTER);
    EXPECT_EQ(rest->getLocalZOrder(), 11050);
    EXPECT_FLOAT_EQ(rest->getScaleX(), 1.15f);
    EXPECT_FLOAT_EQ(rest->getScaleY(), 1.05f);
    runSeconds(179.5f);
    EXPECT_FALSE(restShows());
    runSeconds(0.6f);
    EXPECT_TRUE(restShows());
    ASSERT_TRUE(tapNode("restClose"));
    EXPECT_FALSE(restShows());
    runSeconds(179);
    EXPECT_FALSE(restShows()) << "its own close counts as a touch";
    runSeconds(2);
    EXPECT_TRUE(restShows());
}

TEST_F(RestPanelTest, TapsAnywhereKeepItAwayAndButtonsUnderTheCatcherStillWork) {
    saveFinishedPlayer();
    launchIntoBattle();
    for (int round = 0; round < 3; ++round) {
        runSeconds(150);
        tapNothing();
    }
    EXPECT_FALSE(restShows()) << "a player who keeps playing never rests";
    runSeconds(170);
    ASSERT_TRUE(tapNode("btnAchievements"));
    runSeconds(0.5f);
    EXPECT_GT(scene->getAchievement()->getScale(), 0) << "the button under the catcher opened its panel";
    ASSERT_TRUE(tapNode("achiClose"));
    runSeconds(170);
    EXPECT_FALSE(restShows()) << "and the taps on it counted";
    runSeconds(11);
    EXPECT_TRUE(restShows());
}

TEST_F(RestPanelTest, TheLogInBonusHoldsTheTimer) {
    // A finished player whose bonus of the day waits.
    save(TUTOR_FINISHED_KEY, true);
    save(TUTOR_INDEX_KEY, 25);
    save(OPENING_FINISHED_KEY, true);
    launchIntoBattle();
    runSeconds(1);
    ASSERT_TRUE(scene->getChildByName("loginPanel")->isVisible());
    runSeconds(200);
    EXPECT_FALSE(restShows()) << "the timer stands still while the log-in pop-up shows";
    ASSERT_TRUE(tapNode("loginGet"));
    runSeconds(3);
    if (scene->getChildByName("loginPanel")->isVisible()) {
        ASSERT_TRUE(tapNode("loginClose"));
    }
    runSeconds(1);
    ASSERT_FALSE(scene->getChildByName("loginPanel")->isVisible());
    runSeconds(175);
    EXPECT_FALSE(restShows());
    runSeconds(6);
    EXPECT_TRUE(restShows());
}

TEST_F(RestPanelTest, ItsBannerShowsWithItAndGoesWithItsScene) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->initAds();  // as the splash sets the ads up
    AdsBanner* banner = nullptr;
    for (const auto& b : AdsManager::getInstance()->getBanners())
        if (b->getId() == RestNode::kBannerSlot && !banner) banner = b.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    scene->showRestNode();
    EXPECT_TRUE(banner->isVisible());
    ASSERT_TRUE(tapNode("restClose"));
    EXPECT_FALSE(banner->isVisible());
    scene->showRestNode();
    // The scene is replaced under the panel, as a tower cleared by the battle would.
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runFrames(2);
    EXPECT_FALSE(banner->isVisible()) << "the banner does not stay over the next scene";
}

TEST_F(RestPanelTest, TheTutorialHoldsTheTimer) {
    save(OPENING_FINISHED_KEY, true);
    save(TUTOR_INDEX_KEY, 23);
    save(indexedKey(SP_CHAR_UNLOCKED_KEY, 0).c_str(), true);
    launchIntoBattle();
    runSeconds(200);
    EXPECT_FALSE(restShows());
}

}  // namespace
