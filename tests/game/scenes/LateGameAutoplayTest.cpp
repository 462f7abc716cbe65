// The whole game's autoplayer late in the game, where a run of days first brings many rules
// together: the last tower of the first part with the 40th boss ahead (its ending and the
// second part's opening come within the five minutes), the towers of the extension after the
// ending, and coins far past forty digits. From each save it plays five minutes of game time
// through touches; nothing may crash or stall, and no figure goes negative. About two seconds a
// save: the ending alone takes three minutes of game time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Policies.h"
#include "core/SavedKeys.h"
#include "support/MainSceneFixture.h"

namespace {

struct LateSave {
    const char* name;
    int tower, topFloor, roundTopFloor, lastBoss;
    bool finished;  // the ending was seen and the second part opened
    const char* coins;
    bool climbs;  // gets past its floor within the five minutes
};

class LateGameAutoplay : public MainSceneTest, public testing::WithParamInterface<LateSave> {};

TEST_P(LateGameAutoplay, PlaysOnWithoutCrashStallOrNegativeFigures) {
    const LateSave& s = GetParam();
    saveFinishedPlayer();
    save(CURR_TOWER_KEY, s.tower);
    save(LAST_TOWER_KEY, s.tower - 1);
    save(CURR_TOP_FLOOR_KEY, s.topFloor);
    save(ALL_RD_TOP_FLOOR_KEY, s.roundTopFloor);
    save(LAST_BOSS_KEY, s.lastBoss);
    save(HERO_LEVEL_KEY, 5000);
    for (int k = 0; k < 40; ++k) {
        save(indexedKey(CHAR_UNLOCKED_KEY, k).c_str(), true);
        save(indexedKey(CHAR_LEVEL_KEY, k).c_str(), 400);
    }
    save(CURR_COIN_KEY, std::string(s.coins));
    if (s.finished) {
        save(GAME_FINISHED_KEY, true);
        save(ENDING_WATCHED_KEY, true);
        save(CHECK_0413_UPDATE_KEY, true);
    }
    launch();
    // Every policy but the reset: these saves would reset at once, and the point is to play on.
    autoplay::PolicyList policies;
    for (auto& policy : autoplay::makePolicies())
        if (policy->name() != "reset") policies.push_back(std::move(policy));
    auto player = std::make_shared<autoplay::Autoplayer>(std::move(policies));
    const float dt = 1.0f / 60;
    for (int minute = 0; minute < 5; ++minute) {
        for (int i = 0; i < 60 * 60; ++i) {
            player->frame(dt);
            clock->advance(dt);
            engine::Director::getInstance()->mainLoop(dt);
        }
        game = Game::getInstance();
        ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
        const std::string coins = game->coin.toNumString();
        ASSERT_EQ(coins.find('-'), std::string::npos) << coins;
        ASSERT_GE(game->diamond, 0);
        ASSERT_GE(game->curTower, 0);
        ASSERT_LT(game->curTower, TOWER_COUNT);
    }
    // It got somewhere: a new floor, tower or the ending.
    if (s.climbs) {
        EXPECT_TRUE(game->curTower != s.tower || game->curTopFloor != s.topFloor) << s.name;
    }
    std::string line;
    auto members = engine::collectSummary();
    for (auto& member : player->summary()) members.push_back(member);
    for (const auto& [key, value] : members)
        if (key == "tower" || key == "topFloor" || key == "lastBoss" || key == "scene" || key == "features" ||
            key == "stuck" || key == "coin" || key == "story" || key == "scenes")
            line += key + "=" + value + " ";
    std::printf("[ late game %s ] %s\n", s.name, line.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LateGameAutoplay,
    testing::Values(
        LateSave{"fortiethBoss", 7, 39, 359, 39, false, "123456789012345678901234567890123456789012345", true},
        LateSave{"extension", 9, 1, 411, 40, true, "98765432109876543210987654321098765432109876543210987654321", true},
        // The last floor of the last tower: its monsters hold out against this party.
        LateSave{"lastTower", 11, 49, 559, 40, true,
                 "5000000000000000000000000000000000000000000000000000000000000000000000000000000000", false}),
    [](const testing::TestParamInfo<LateSave>& info) { return std::string(info.param.name); });

}  // namespace
