// The autoplayer's policies of the tutorial and of the panels between two stretches of play, on
// the real main scene through touches: a new player led through the whole tutorial by the game's
// list of policies; a clear panel skipped and closed; the rest panel and the start-up notices
// closed; a reset run once the climb stands still.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "support/MainSceneFixture.h"
#include "ui/ClearNode.h"

namespace {

class TowerAutoplay : public MainSceneTest {
protected:
    // Plays until `done` holds or `seconds` have passed; whether it came to hold.
    bool play(autoplay::Autoplayer& player, float seconds, const std::function<bool()>& done = [] { return false; }) {
        const float dt = 1.0f / 60;
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            if (done()) return true;
            player.frame(dt);
            clock->advance(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
        return done();
    }
    static autoplay::Autoplayer with(std::unique_ptr<autoplay::AutoplayPolicy> policy) {
        autoplay::PolicyList policies;
        policies.push_back(std::move(policy));
        return autoplay::Autoplayer(std::move(policies));
    }
};

TEST_F(TowerAutoplay, TheGamesPoliciesLeadANewPlayerThroughTheWholeTutorial) {
    save(OPENING_FINISHED_KEY, true);
    launch();
    autoplay::Autoplayer player(autoplay::makePolicies());
    ASSERT_TRUE(play(player, 900, [this] { return game->tutorFinished; }))
        << "stuck at step " << game->tutorIndex << ", top floor " << game->curTopFloor;
    EXPECT_TRUE(game->spCharUnlocked[0] && game->spCharUnlocked[1]);
    EXPECT_GT(player.actionsBy("tutorial"), 0);
}

TEST_F(TowerAutoplay, AClearPanelIsSkippedWithOneTapThenClosed) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 20);
    save(ALL_RD_TOP_FLOOR_KEY, 20);
    save(LAST_BOSS_KEY, 2);
    for (int i = 0; i < STAGE_COUNT; ++i) save(indexedKey(FIRST_CLEAR_STAGE_KEY, i).c_str(), false);
    launchIntoBattle();
    game->gameClear = true;
    game->bossFocus = true;
    auto player = with(autoplay::makeTowerPanelsPolicy());
    clearCalls();
    ASSERT_TRUE(play(player, 5, [this] { return indexOf("GameScene::create") >= 0; }))
        << "the panel's close leads to the next stage's scene; taps " << player.actionsBy("towerPanels") << ", panel " << (scene->getClearNode() != nullptr);
    EXPECT_EQ(player.actionsBy("towerPanels"), 2) << "one tap to skip, one to close";
    EXPECT_EQ(game->curTopFloor, 21);
}

TEST_F(TowerAutoplay, TheRestPanelAndTheStartUpNoticesAreClosed) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->endingNoticePending = true;
    game->newTowersNoticePending = true;
    engine::Director::getInstance()->replaceScene(GameScene::create());
    runFrames(2);
    scene = runningMainScene();
    ASSERT_NE(scene, nullptr);
    scene->showRestNode();
    auto player = with(autoplay::makeTowerPanelsPolicy());
    auto shown = [this](const char* name) {
        engine::Node* node = scene->getChildByName(name);
        return node && node->isVisible() && node->getScale() > 0;
    };
    ASSERT_TRUE(play(player, 5, [&] { return !scene->isRestShowing() && !shown("noticeEnd") && !shown("noticeTowers"); }));
    EXPECT_EQ(player.actionsBy("towerPanels"), 3);
}

TEST_F(TowerAutoplay, AResetIsRunOnceTheClimbStandsStill) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 25);
    save(ALL_RD_TOP_FLOOR_KEY, 25);
    launchIntoBattle();
    scene->setupResetNode();  // as the item menu's reset button opens it
    auto player = with(autoplay::makeResetPolicy(20));
    ASSERT_FALSE(play(player, 15, [this] { return game->resetCount > 0; })) << "not while the climb may still move";
    ASSERT_TRUE(play(player, 10, [this] { return game->resetCount > 0; }));
    EXPECT_EQ(player.actionsBy("reset"), 2) << "the offer, then the confirmation";
    EXPECT_EQ(game->curTower, 0);
    EXPECT_EQ(game->curTopFloor, 1);
}

}  // namespace
