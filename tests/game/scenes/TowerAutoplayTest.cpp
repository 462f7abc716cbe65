// The autoplayer's policies of the tutorial and of the panels between two stretches of play, on
// the real main scene through touches: a new player led through the whole tutorial by the game's
// list of policies; a clear panel skipped and closed; the rest panel and the start-up notices
// closed; a reset run once the climb stands still.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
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

TEST_F(TowerAutoplay, AResetIsRunOnceItsGainReachesTheThreshold) {
    saveFinishedPlayer();
    save(CURR_TOP_FLOOR_KEY, 25);
    save(ALL_RD_TOP_FLOOR_KEY, 25);  // the reset pays 25 / 6 = 4 diamonds
    launchIntoBattle();
    scene->setupResetNode();  // as the item menu's reset button opens it
    {
        auto player = with(autoplay::makeResetPolicy(5));
        ASSERT_FALSE(play(player, 10, [this] { return game->resetCount > 0; })) << "not for less than the threshold";
        EXPECT_EQ(player.actionsBy("reset"), 0);
    }
    auto player = with(autoplay::makeResetPolicy(4));
    const int diamonds = game->diamond;
    ASSERT_TRUE(play(player, 10, [this] { return game->resetCount > 0; }));
    EXPECT_EQ(player.actionsBy("reset"), 2) << "the offer, then the confirmation";
    EXPECT_EQ(game->diamond, diamonds + 4) << "paid what the threshold was compared with";
    EXPECT_EQ(game->curTower, 0);
    EXPECT_EQ(game->curTopFloor, 1);
}

TEST_F(TowerAutoplay, ARestIsTakenOnceASittingByLeavingTheBattleAlone) {
    saveFinishedPlayer();
    launchIntoBattle();
    // A player who taps the battle all the time, but for the rest.
    struct Tapper final : autoplay::AutoplayPolicy {
        std::string_view name() const override { return "tapper"; }
        std::optional<autoplay::AutoplayAction> next(const autoplay::AutoplayTurn& turn) override {
            const autoplay::Screen::Shown* field = turn.screen.find("battlefield");
            if (!field) return std::nullopt;
            return autoplay::AutoplayAction::tap(autoplay::Screen::centre(*field), field->node);
        }
    };
    autoplay::PolicyList policies;
    policies.push_back(autoplay::makeTowerPanelsPolicy());
    policies.push_back(autoplay::makeRestPolicy(5));
    policies.push_back(std::make_unique<Tapper>());
    autoplay::Autoplayer player(std::move(policies));
    ASSERT_TRUE(play(player, 200, [this] { return scene->isRestShowing(); }));
    ASSERT_TRUE(play(player, 5, [this] { return !scene->isRestShowing(); })) << "closed by the tower panels";
    EXPECT_EQ(player.features().count(autoplay::FeatureLog::Rests), 1);
    // Once a sitting: the next comes only after the game comes back from the background.
    EXPECT_FALSE(play(player, 200, [this] { return scene->isRestShowing(); }));
    player.beginSitting();
    EXPECT_TRUE(play(player, 200, [this] { return scene->isRestShowing(); }));
}

}  // namespace
