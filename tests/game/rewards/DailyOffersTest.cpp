// The daily offers on the main scene, through touches: the log-in bonus across restarts, trips
// to the background and play on the manual clock (UTC+9 unless a row says otherwise), its
// pop-up, and the daily trade with its button.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "DailyOffersFixture.h"
#include "rewards/LoginBonusNode.h"
#include "rewards/TradeNode.h"
#include "ui/SmartButton.h"
#include "ui/SmartText.h"

namespace {

// --- The log-in bonus and the date -----------------------------------------------------------------

enum class Move { Launch, Restart, Away, Play };

// One row is a move of the clock and the state expected after it. The rows run in order on one
// player, so each starts from what the row before left behind, and a row put in or taken out
// shifts the totals of those that follow.
struct DateRow {
    const char* what;
    Move move;
    // The zone and the local time together fix the instant. 23:30 on the 17th in +9 is 04:30 on
    // the 18th in +14, so a change of zone alone can bring a new date.
    int zone, year, month, day, hour, minute;
    int offered;  // the day of the cycle offered, 0 for none
    // An offered bonus may be left untaken. The log-in still counts but the cycle stays where it
    // is: on the 20th day 2 is left, giving 7 log-ins and 6 taken, and on the 21st day 2 is
    // offered again.
    bool take;
    // After the row: diamonds, the last log-in date, log-ins counted, bonuses taken (the quest
    // counter), the day of the cycle and whether it was taken.
    int diamonds, loginDate, logIns, taken, dayCount;
    bool received;
};

// Day by day rewards 3, 3, 7, 7, 10. The zones are hours from UTC.
constexpr DateRow kDates[] = {
    {"first start", Move::Launch, 9, 2024, 4, 13, 10, 0, 1, true, 3, 20240413, 1, 1, 1, true},
    {"restart the same day", Move::Restart, 9, 2024, 4, 13, 18, 0, 0, false, 3, 20240413, 1, 1, 1, true},
    {"clock back a day", Move::Away, 9, 2024, 4, 12, 12, 0, 0, false, 3, 20240413, 1, 1, 1, true},
    {"forward to the same date", Move::Restart, 9, 2024, 4, 13, 20, 0, 0, false, 3, 20240413, 1, 1, 1, true},
    {"the next date", Move::Away, 9, 2024, 4, 14, 9, 0, 2, true, 6, 20240414, 2, 2, 2, true},
    {"forward two days", Move::Play, 9, 2024, 4, 16, 9, 0, 3, true, 13, 20240416, 3, 3, 3, true},
    {"back one day", Move::Restart, 9, 2024, 4, 15, 9, 0, 0, false, 13, 20240416, 3, 3, 3, true},
    {"forward again", Move::Away, 9, 2024, 4, 16, 12, 0, 0, false, 13, 20240416, 3, 3, 3, true},
    {"the next date after that", Move::Play, 9, 2024, 4, 17, 9, 0, 4, true, 20, 20240417, 4, 4, 4, true},
    {"23:30 that day", Move::Away, 9, 2024, 4, 17, 23, 30, 0, false, 20, 20240417, 4, 4, 4, true},
    {"the same instant in -11", Move::Away, -11, 2024, 4, 17, 3, 30, 0, false, 20, 20240417, 4, 4, 4, true},
    {"the same instant in +14, a new date", Move::Away, 14, 2024, 4, 18, 4, 30, 5, true, 30, 20240418, 5, 5, 5, true},
    {"the same instant back in +9", Move::Away, 9, 2024, 4, 17, 23, 30, 0, false, 30, 20240418, 5, 5, 5, true},
    {"the next date starts the cycle again", Move::Restart, 9, 2024, 4, 19, 9, 0, 1, true, 33, 20240419, 6, 6, 1, true},
    {"a date left untaken", Move::Away, 9, 2024, 4, 20, 9, 0, 2, false, 33, 20240420, 7, 6, 2, false},
    {"keeps its day for the next", Move::Restart, 9, 2024, 4, 21, 9, 0, 2, true, 36, 20240421, 8, 7, 2, true},
};

// Each visible stamp adds 1. The result says how many stamps show, not which ones.
int stampsShown(const LoginBonusNode* node) {
    int n = 0;
    for (int i = 0; i < LOGIN_BONUS_DAYS; ++i) n += node->getStamp(i)->isVisible();
    return n;
}

// A skipped date does not skip a day of the cycle: after day 2 on the 14th, the 16th offers day 3,
// and its 7 diamonds make 13 out of 6. An earlier date offers nothing and leaves the last log-in
// date standing, so going forward to that date again offers nothing either.
TEST_F(OffersTest, TheBonusFollowsTheDateAcrossRestartsTripsAndPlay) {
    saveFinishedPlayerWithoutLogIn();
    for (const DateRow& row : kDates) {
        SCOPED_TRACE(row.what);
        // The clock change is kept as a function so that each move can run it at its own moment:
        // before a start, in the background, or between two frames of play.
        const auto moveClock = [&] {
            setLocalTimeInZone(row.zone, row.year, row.month, row.day, row.hour, row.minute);
        };
        switch (row.move) {
            case Move::Launch:
                moveClock();
                launch();
                runFrames(2);
                break;
            case Move::Restart:
                moveClock();
                restart();
                runFrames(2);
                break;
            // The trip runs two frames of its own after the return, so none are added here.
            case Move::Away: goAway(moveClock); break;
            case Move::Play:
                moveClock();
                // During play the date is looked at only from time to time. One second more than
                // the interval makes sure a check falls within the wait.
                runSeconds(GameScene::kDateCheckSeconds + 1);
                break;
        }
        // Fetched anew in each row, because a restart puts another scene in place of the one
        // before.
        LoginBonusNode* bonus = scene->getLoginBonusNode();
        ASSERT_EQ(bonus->isVisible(), row.offered > 0);
        if (row.offered > 0) {
            EXPECT_EQ(game->loginBonusDayCount, row.offered);
            // The days of this cycle already taken are stamped, and only those.
            EXPECT_EQ(stampsShown(bonus), row.offered - 1);
            // The rewards are indexed from 0, so day 3 reads index 2, which is 7, and has two
            // stamps before it is taken.
            EXPECT_EQ(bonus->getRewardLabel()->getString(), std::to_string(LOGIN_BONUS_REWARD[row.offered - 1]));
        }
        if (row.take) {
            // The first tap takes the diamonds and the second closes the pop-up. Both are needed
            // before the next row, which may expect no pop-up at all.
            ASSERT_TRUE(tapNode("loginGet"));
            ASSERT_TRUE(tapNode("loginClose"));
            runFrames(2);
            EXPECT_FALSE(bonus->isVisible()) << "offered again at once";
        }
        EXPECT_EQ(game->diamond, row.diamonds);
        EXPECT_EQ(game->loginDate, row.loginDate);
        EXPECT_EQ(game->achiLoginCount, row.logIns);
        EXPECT_EQ(game->questLoginBonusCount, row.taken);
        EXPECT_EQ(game->loginBonusDayCount, row.dayCount);
        EXPECT_EQ(game->loginBonusReceived, row.received);
        // The save agrees, whatever happens next.
        auto* data = DataManager::getInstance();
        EXPECT_EQ(data->loadData(DIAMOND_KEY, -1, true), row.diamonds);
        // The date is saved as text, unlike the counters, so the expected number is turned into a
        // string.
        EXPECT_EQ(data->loadData(LOGIN_DATE_KEY, std::string(), true), std::to_string(row.loginDate));
        EXPECT_EQ(data->loadData(ACHI_LOGIN_COUNT_KEY, -1, true), row.logIns);
        EXPECT_EQ(data->loadData(QUEST_COUNTER_LOGIN_BONUS_KEY, -1, true), row.taken);
        EXPECT_EQ(data->loadData(LOGIN_BONUS_DAY_COUNT_KEY, 1, true), row.dayCount);
        EXPECT_EQ(data->loadData(LOGIN_BONUS_RECEIVED_KEY, false, true), row.received);
    }
}

TEST_F(OffersTest, PlayThroughMidnightOffersTheNewDayOnce) {
    saveFinishedPlayerWithoutLogIn();
    // Thirty seconds before midnight, so the first bonus is still taken on the 13th.
    setLocalTime(2024, 4, 13, 23, 59, 30);
    launch();
    runFrames(2);
    ASSERT_TRUE(tapNode("loginGet"));
    ASSERT_TRUE(tapNode("loginClose"));
    // A minute of play past midnight, the clock going on with the frames.
    LoginBonusNode* bonus = scene->getLoginBonusNode();
    int offers = 0;
    // 4200 frames of a sixtieth make 70 seconds: midnight falls after the first 30, and about 40
    // remain for the date check to notice it.
    for (int frame = 0; frame < 70 * 60; ++frame) {
        clock->advance(1.0 / 60);
        runFrames(1);
        if (!bonus->isVisible()) continue;
        // The bonus is taken and closed in the frame in which it appears, so an offer that came
        // back later would be counted as a second one.
        ++offers;
        EXPECT_EQ(game->loginBonusDayCount, 2);
        ASSERT_TRUE(tapNode("loginGet"));
        ASSERT_TRUE(tapNode("loginClose"));
    }
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(game->loginDate, 20240414);
    EXPECT_EQ(game->diamond, 6);
    EXPECT_EQ(game->achiLoginCount, 2);
}

TEST_F(OffersTest, AStoredDayOutsideTheCycleReadsAsDayOne) {
    // The cycle has days 1 to 5. These are the values next to its two ends and one further out on
    // each side.
    for (int stored : {-1, 0, 6, 7}) {
        SCOPED_TRACE(stored);
        saveFinishedPlayer();
        save(LOGIN_BONUS_DAY_COUNT_KEY, stored);
        save(LOGIN_BONUS_RECEIVED_KEY, false);
        restart();
        runFrames(2);
        EXPECT_EQ(game->loginBonusDayCount, 1);
        // The corrected day must also be written back to the save. The second argument, -9, is a
        // value the check would not accept.
        EXPECT_EQ(DataManager::getInstance()->loadData(LOGIN_BONUS_DAY_COUNT_KEY, -9, true), 1);
        EXPECT_TRUE(scene->getLoginBonusNode()->isVisible());
        EXPECT_EQ(stampsShown(scene->getLoginBonusNode()), 0);
        ASSERT_TRUE(tapNode("loginGet"));
        EXPECT_EQ(game->diamond, 3);
        // The 3 diamonds just paid are cleared, so that the next round again starts from 0 and
        // ends with 3.
        save(DIAMOND_KEY, 0);
    }
}

TEST_F(OffersTest, ANewPlayerSeesDayOneWithoutStampsOnceTheTutorialIsDone) {
    launch();
    runSeconds(2);
    // Held back while the tutorial runs.
    EXPECT_FALSE(scene->getLoginBonusNode()->isVisible());
    // Setting the flag stands in for playing the tutorial through. One frame is then enough for
    // the bonus that was held back to appear.
    game->tutorFinished = true;
    runFrames(1);
    LoginBonusNode* bonus = scene->getLoginBonusNode();
    ASSERT_TRUE(bonus->isVisible());
    EXPECT_EQ(stampsShown(bonus), 0);
    EXPECT_EQ(bonus->getRewardLabel()->getString(), "3");
    EXPECT_EQ(bonus->getRewardIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("dd/icon_shop_06.png"));
    EXPECT_EQ(bonus->getTitleLabel()->getString(), "Login Bonus: Day 1");
    EXPECT_EQ(bonus->getBonusTitleLabel()->getString(), "Day 1 reward");
    EXPECT_FALSE(bonus->getCloseButton()->isVisible()) << "the bonus is taken before the pop-up closes";
}

TEST_F(OffersTest, DayFiveShowsTenDiamondsAndASecondGetPaysNothing) {
    saveBonusDue(5);
    // Starting from 1 diamond shows that the reward is added to what the player has: 1 + 10 = 11.
    save(DIAMOND_KEY, 1);
    launch();
    runFrames(2);
    LoginBonusNode* bonus = scene->getLoginBonusNode();
    ASSERT_TRUE(bonus->isVisible());
    EXPECT_EQ(bonus->getRewardLabel()->getString(), "10");
    EXPECT_EQ(bonus->getRewardIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->findSpriteFrame("dd/icon_shop_01.png"));
    EXPECT_EQ(stampsShown(bonus), 4);
    // Drops the calls recorded during the start, so that the sound looked for at the end must come
    // from taking the bonus.
    clearCalls();
    ASSERT_TRUE(tapNode("loginGet"));
    EXPECT_EQ(game->diamond, 11);
    EXPECT_EQ(stampsShown(bonus), 5);
    EXPECT_FALSE(bonus->getGetButton()->isEnabled());
    // A disabled button cannot be tapped, and the helper reports this by returning false.
    EXPECT_FALSE(tapNode("loginGet"));
    // Whatever reaches the button's handler once the day is taken pays nothing more.
    bonus->getBtnCallback(nullptr);
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse a day already taken. A second payment would give 21.
    EXPECT_EQ(game->diamond, 11);
    EXPECT_EQ(game->questLoginBonusCount, 1);
    EXPECT_EQ(DataManager::getInstance()->loadData(DIAMOND_KEY, -1, true), 11);
    // The position in the recorded calls is 0 or more when the sound was played.
    EXPECT_GE(indexOf("AudioManager::playSfx(sounds/SFX/NSE-S321-0607.mp3)"), 0);
}

// --- The trade -------------------------------------------------------------------------------------

class TradeTest : public OffersTest {
protected:
    // A player in the second tower with `diamonds`, today's bonus taken.
    void saveTrader(int diamonds) {
        saveFinishedPlayer();
        // Towers count from 0, so 1 is the second tower, the first in which the trade is open
        // without a reset.
        save(CURR_TOWER_KEY, 1);
        save(DIAMOND_KEY, diamonds);
    }
    // Waits for the button to hop in and opens the offer.
    void openOffer() {
        // The button comes in only after a delay, so a tap made sooner would find nothing. Each
        // call waits the full time again, also after an offer that was put off.
        runSeconds(8.5f);
        ASSERT_TRUE(tapNode("tradeButton"));
        runFrames(2);
        ASSERT_TRUE(scene->getTradeNode()->isVisible());
    }
    // Returns a copy, so an amount kept from before a trade does not change with the game's coins.
    TrillionNumber coins() const { return game->coin; }
};

TEST_F(TradeTest, TheButtonShowsFromTheSecondTowerOrAfterAReset) {
    struct Case {
        int tower, resets;
        bool traded, shown;
    };
    // Either the second tower or one reset is enough alone, and neither helps once the day's trade
    // is marked, as the last row shows.
    constexpr Case kCases[] = {{0, 0, false, false}, {1, 0, false, true}, {0, 1, false, true}, {3, 2, true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "tower " << c.tower << " resets " << c.resets << " traded " << c.traded);
        saveFinishedPlayer();
        save(CURR_TOWER_KEY, c.tower);
        save(RESET_COUNT_KEY, c.resets);
        save(TRADE_COIN_TRADED_KEY, c.traded);
        restart();
        runSeconds(8.5f);
        EXPECT_EQ(autoplay::findShownNode("tradeButton") != nullptr, c.shown);
    }
}

TEST_F(TradeTest, TheAmountIsFixedWhenTheOfferOpens) {
    saveTrader(12);
    save(indexedKey(CHAR_LEVEL_KEY, 0).c_str(), 5);
    launchIntoBattle();
    openOffer();
    TradeNode* trade = scene->getTradeNode();
    const TrillionNumber offered = trade->getAmount();
    EXPECT_EQ(offered, game->calMovieReward() * 2.0f);
    // Without this, an offer of nothing would pass, since twice a reward of 0 is 0 as well.
    EXPECT_NE(offered.toNumString(), "0");
    EXPECT_EQ(trade->getOfferText()->getString(), offered.toUnitString(2) + "円 in coins");
    EXPECT_EQ(trade->getBadgeLabel()->getString(), "12");
    // Stronger characters would pay more now; the offer stays what it was.
    game->charLevel[0] = 60;
    // The new level counts in the reward only after the game's values are worked out again.
    game->updateGameValue();
    // If the reward had stayed the same, the rest of the test could not tell a fixed amount from
    // one worked out at the tap.
    ASSERT_NE(game->calMovieReward() * 2.0f, offered);
    const TrillionNumber before = coins();
    ASSERT_TRUE(tapNode("tradeYes"));
    EXPECT_EQ(coins(), before + offered);
    // A trade costs 5 diamonds: 12 - 5 = 7.
    EXPECT_EQ(game->diamond, 7);
    EXPECT_TRUE(scene->getTradeNode()->getResultNode()->isVisible());
}

TEST_F(TradeTest, LaterAndCloseBringTheButtonBackAndHideEndsTheDay) {
    saveTrader(12);
    launchIntoBattle();
    // Both ways of putting the offer off run on the same day, so the second round also shows that
    // the first did not use up the trade.
    for (const char* putOff : {"tradeLater", "tradeClose"}) {
        SCOPED_TRACE(putOff);
        openOffer();
        ASSERT_TRUE(tapNode(putOff));
        runSeconds(0.6f);
        EXPECT_FALSE(scene->getTradeNode()->isVisible());
        EXPECT_FALSE(game->tradeCoinTraded);
        EXPECT_NE(autoplay::findShownNode("tradeButton"), nullptr) << "the offer stays open for the day";
    }
    openOffer();
    ASSERT_TRUE(tapNode("tradeHide"));
    runSeconds(0.6f);
    EXPECT_TRUE(game->tradeCoinTraded);
    EXPECT_TRUE(DataManager::getInstance()->loadData(TRADE_COIN_TRADED_KEY, false, true));
    EXPECT_EQ(game->diamond, 12) << "hiding trades nothing";
    // Longer than the 8.5 seconds in which an open offer's button arrives, so its absence means
    // that the day is over and not that it is still to come.
    runSeconds(9);
    EXPECT_EQ(autoplay::findShownNode("tradeButton"), nullptr);
}

TEST_F(TradeTest, OneTradePerDateEvenWhenTheGameStopsBeforeTheResultCloses) {
    saveTrader(20);
    launchIntoBattle();
    openOffer();
    ASSERT_TRUE(tapNode("tradeYes"));
    // Kept as text because the save holds the coins as text. The same string serves to check the
    // save now and the game after the restart.
    const std::string coinsAfterTrade = coins().toNumString();
    // The game stops with the result still open: the trade is already made and marked.
    auto* data = DataManager::getInstance();
    // The price is already off in the save while the result is still on the screen: 20 - 5 = 15.
    // If saving waited for the result to close, stopping here would lose the trade or allow a
    // second one.
    EXPECT_EQ(data->loadData(DIAMOND_KEY, -1, true), 15);
    EXPECT_EQ(data->loadData(CURR_COIN_KEY, std::string(), true), coinsAfterTrade);
    EXPECT_TRUE(data->loadData(TRADE_COIN_TRADED_KEY, false, true));
    restart();
    runSeconds(9);
    EXPECT_EQ(autoplay::findShownNode("tradeButton"), nullptr);
    EXPECT_EQ(game->diamond, 15);
    EXPECT_EQ(game->coin.toNumString(), coinsAfterTrade);
    // The next date offers it again.
    goAway([&] { setLocalTime(2024, 4, 14, 10, 0); });
    // The pop-ups of the new date are cleared in the order in which they come up: first the bonus,
    // then the coins earned while away and their result. The trade button can be reached only
    // after them.
    ASSERT_TRUE(tapNode("loginGet"));
    ASSERT_TRUE(tapNode("loginClose"));
    runFrames(2);
    ASSERT_TRUE(tapNode("sleepCoinClose")) << "the coins of the night away";
    runSeconds(0.5f);
    ASSERT_TRUE(tapNode("sleepCoinResultClose"));
    openOffer();
    ASSERT_TRUE(tapNode("tradeYes"));
    // 15 left from the first trade, 3 from the log-in bonus, 5 paid for the second trade, which
    // makes 13.
    EXPECT_EQ(game->diamond, 15 + 3 - 5);
    ASSERT_TRUE(tapNode("tradeResultClose"));
    runSeconds(0.6f);
    EXPECT_FALSE(scene->getTradeNode()->isVisible());
    runSeconds(9);
    EXPECT_EQ(autoplay::findShownNode("tradeButton"), nullptr);
}

TEST_F(TradeTest, BelowFiveDiamondsTheTradeIsRefused) {
    // One diamond short of the price of 5.
    saveTrader(4);
    launchIntoBattle();
    openOffer();
    EXPECT_FALSE(scene->getTradeNode()->getYesButton()->isEnabled());
    EXPECT_FALSE(tapNode("tradeYes"));
    const TrillionNumber before = coins();
    // The disabled button lets no touch through, so the handler is called directly to show that it
    // checks the diamonds itself: nothing is paid, no coins are added and the day is not marked.
    scene->getTradeNode()->tradeBtnCallback(nullptr);
    EXPECT_EQ(game->diamond, 4);
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(game->tradeCoinTraded);
    // No result panel exists, because a refused trade does not get as far as making one.
    EXPECT_EQ(scene->getTradeNode()->getResultNode(), nullptr);
    EXPECT_TRUE(tapNode("tradeLater"));
}

TEST_F(TradeTest, ANewDateWhilePlayingBringsTheButtonBack) {
    saveTrader(20);
    setLocalTime(2024, 4, 13, 23, 58);
    saveBonusTakenToday();
    launchIntoBattle();
    openOffer();
    ASSERT_TRUE(tapNode("tradeYes"));
    ASSERT_TRUE(tapNode("tradeResultClose"));
    runSeconds(1);
    EXPECT_EQ(autoplay::findShownNode("tradeButton"), nullptr);
    // The clock passes midnight with the game in front, so neither a restart nor a return from the
    // background can be what brings the new date in.
    setLocalTime(2024, 4, 14, 0, 1);
    runSeconds(GameScene::kDateCheckSeconds);
    EXPECT_FALSE(game->tradeCoinTraded);
    // The new date also puts up the log-in bonus, which has to be taken and closed before the
    // trade button can be tapped.
    ASSERT_TRUE(tapNode("loginGet"));
    ASSERT_TRUE(tapNode("loginClose"));
    // The check is inside the helper: it fails unless the button has come back and opens the
    // offer.
    openOffer();
}

}  // namespace
