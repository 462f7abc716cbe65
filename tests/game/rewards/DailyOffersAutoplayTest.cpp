// The autoplayer and the daily offers, in the process on the manual clock: from a save in the
// second tower it takes the day's bonus and trades; a day away brings the next day's bonus; a
// clock set back brings nothing.
#include <gtest/gtest.h>

#include "app/autoplay/Autoplayer.h"
#include "DailyOffersFixture.h"

namespace {

class DailyOffersAutoplay : public OffersTest {
protected:
    // Two minutes of play with the autoplayer's turn before each frame, the clock going on.
    void play(autoplay::Autoplayer& player, float seconds = 120) {
        const float dt = 1.0f / 60;
        for (int frame = 0; frame < static_cast<int>(seconds / dt); ++frame) {
            player.frame(dt);
            engine::Director::getInstance()->mainLoop(dt);
            clock->advance(dt);
        }
    }
};

TEST_F(DailyOffersAutoplay, TakesTheDaysBonusAndTradesOncePerDate) {
    saveFinishedPlayerWithoutLogIn();
    save(CURR_TOWER_KEY, 1);
    save(DIAMOND_KEY, 4);
    launch();
    auto player = autoplay::makeAutoplayer();
    // Diamonds also come from the achievements the autoplayer claims: the trades are counted
    // by what they leave behind, the day marked and the offer's three taps.
    play(*player);
    EXPECT_TRUE(game->loginBonusReceived);
    EXPECT_EQ(game->loginDate, 20240413);
    EXPECT_EQ(game->questLoginBonusCount, 1);
    EXPECT_TRUE(game->tradeCoinTraded);
    EXPECT_EQ(player->actionsBy("loginBonus"), 2);
    const long tradeTaps = player->actionsBy("trade");
    EXPECT_GE(tradeTaps, 3);

    // A day away: day 2, and the day's trade.
    goAway([&] { clock->advance(86400); });
    EXPECT_FALSE(game->tradeCoinTraded);
    play(*player);
    EXPECT_EQ(game->loginDate, 20240414);
    EXPECT_EQ(game->loginBonusDayCount, 2);
    EXPECT_TRUE(game->loginBonusReceived);
    EXPECT_EQ(game->questLoginBonusCount, 2);
    EXPECT_TRUE(game->tradeCoinTraded);
    EXPECT_EQ(player->actionsBy("loginBonus"), 4);
    EXPECT_GE(player->actionsBy("trade"), tradeTaps + 3);

    // The clock set back two days brings no bonus and no trade.
    const long tradeTapsBefore = player->actionsBy("trade");
    const int diamonds = game->diamond;
    goAway([&] { clock->advance(-2 * 86400); });
    play(*player);
    EXPECT_EQ(game->loginDate, 20240414);
    EXPECT_EQ(game->loginBonusDayCount, 2);
    EXPECT_EQ(game->questLoginBonusCount, 2);
    EXPECT_EQ(player->actionsBy("loginBonus"), 4);
    EXPECT_EQ(player->actionsBy("trade"), tradeTapsBefore);
    EXPECT_GE(game->diamond, diamonds) << "no diamonds paid for a trade";
}

}  // namespace
