// The achievements pop-up on the real main scene, through touches: dark, lit and claimed
// buttons, a claim paid once and saved with its diamonds, the row the list opens on, the
// close's guard, the badge and the one notice for several achievements reached together.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/autoplay/Screen.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/Achievement.h"
#include "rewards/RewardTables.h"
#include "support/MainSceneFixture.h"
#include "ui/SmartButton.h"

namespace {

// Drives the achievements panel by touches on the launched scene and checks the buttons, diamonds,
// saved flags, list position and notices. A test first writes its saved state, then launches into
// battle, opens the panel and acts on it, so anything to be loaded from the save must be written
// before the launch. Clicks are counted by comparing recorded calls with this exact text, which
// shows whether a press was accepted.
constexpr char kClick[] = "AudioManager::playSfx(sounds/SFX/NSE-S321-0607.mp3)";

class AchievementPanelTest : public MainSceneTest {
protected:
    // The two lists are written separately: an index given only as claimed gets no reached flag
    // here.
    void saveReached(std::initializer_list<int> reached, std::initializer_list<int> claimed = {}) {
        for (int k : reached) save(indexedKey(ACHI_UNLOCKED_KEY, k).c_str(), 1);
        for (int k : claimed) save(indexedKey(ACHI_REWARD_GOT_KEY, k).c_str(), true);
    }
    Achievement* panel() const { return scene->getAchievement(); }
    SmartButton* claim(int k) const { return panel()->getClaimButton(k); }
    // The wait lets the panel grow to full scale before anything in it is touched. A failed ASSERT
    // leaves only this helper, so the calling test carries on.
    void open() {
        ASSERT_TRUE(tapNode("btnAchievements"));
        runSeconds(0.4f);
        ASSERT_EQ(panel()->getScale(), 1.0f);
    }
    // Counts since the last clearCalls, so tests clear the record just before the presses they
    // measure.
    int clicks() const {
        int n = 0;
        for (const auto& c : calls()) n += c == kClick;
        return n;
    }
    float listY() const { return panel()->getScrollView()->getInnerContainerPosition().y; }
    // Where a finger would touch the node of that name as it shows, enabled or not.
    static engine::Vec2 whereShown(const std::string& name) {
        const autoplay::Screen screen = autoplay::Screen::look();
        const autoplay::Screen::Shown* shown = screen.find(name);
        EXPECT_NE(shown, nullptr) << name;
        return shown ? autoplay::Screen::centre(*shown) : engine::Vec2();
    }
};

TEST(AchievementRewards, TheTablePays239DiamondsInAll) {
    EXPECT_EQ(std::accumulate(std::begin(ACHI_REWARD), std::end(ACHI_REWARD), 0), 239);
    EXPECT_EQ(ACHI_REWARD[7], 20);
    EXPECT_EQ(ACHI_REWARD[36], 5);
}

TEST_F(AchievementPanelTest, EachButtonShowsWhetherItsRewardIsWaitingTakenOrNotYetReached) {
    saveFinishedPlayer();  // achievement 0 (the tutorial) is reached at the start
    saveReached({4}, {4});
    launchIntoBattle();
    open();
    EXPECT_TRUE(claim(0)->isVisible());
    EXPECT_TRUE(claim(0)->isEnabled());
    EXPECT_EQ(claim(0)->getNormalTextureName(), "btn_get.png");
    EXPECT_FALSE(claim(4)->isVisible()) << "claimed";
    EXPECT_TRUE(claim(5)->isVisible());
    EXPECT_FALSE(claim(5)->isEnabled());
    EXPECT_EQ(claim(5)->getNormalTextureName(), "btn_get_dark.png");
    std::string reward;
    for (engine::Node* child : claim(7)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) reward = label->getString();
    EXPECT_EQ(reward, "20");
    // Achievement 0 is the one counted: 4 is reached but already claimed, and 5 is not reached.
    EXPECT_EQ(engine::Facts::get().number("achiClaimable"), 1);
}

TEST_F(AchievementPanelTest, ADarkButtonDoesNothing) {
    saveFinishedPlayer();
    launchIntoBattle();
    open();
    const int diamonds = game->diamond;
    clearCalls();
    EXPECT_FALSE(tapNode("achiGet3")) << "a finger cannot press it";
    // The press is tried three ways: by node name, by a raw touch where the button shows, and by
    // calling the callback directly. The last passes by the button's disabled state, so the
    // callback has to refuse by itself.
    tapAt(whereShown("achiGet3"));
    panel()->achiBtnCallback(nullptr, 3);
    EXPECT_EQ(game->diamond, diamonds);
    EXPECT_FALSE(game->achiRewardGot[3]);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(AchievementPanelTest, AClaimPaysOnceUnderADoubleTapAndIsSavedWithItsDiamonds) {
    saveFinishedPlayer();
    save(DIAMOND_KEY, 40);
    saveReached({2});
    launchIntoBattle();
    open();
    clearCalls();
    // The spot is looked up before the first tap, because a claimed button is hidden and could not
    // be found for the second.
    const engine::Vec2 button = whereShown("achiGet2");
    tapAt(button);
    tapAt(button);
    panel()->achiBtnCallback(nullptr, 2);
    // 40 saved diamonds plus a single reward of 10 make 50; a second payment would show as 60.
    EXPECT_EQ(game->diamond, 50);
    EXPECT_TRUE(game->achiRewardGot[2]);
    EXPECT_FALSE(claim(2)->isVisible());
    EXPECT_EQ(clicks(), 1);

    // No periodic save has run: the diamonds are on disk with the flag all the same.
    // The process ends (the scene goes first, as it reads the game) and starts again.
    engine::Director::resetInstance();
    restartGame();
    Game* again = Game::getInstance();
    again->readData();
    EXPECT_EQ(again->diamond, 50);
    EXPECT_TRUE(again->achiRewardGot[2]);
}

// The indices saved as reached besides achievement 0, and the list offset expected when the panel
// opens.
struct FirstRow {
    std::vector<int> reached;
    float y;
};

class AchievementFirstRowTest : public AchievementPanelTest, public testing::WithParamInterface<FirstRow> {};

// The view is 480 high over 3700: row k at the top is -3220 + 100 k, and the last rows stop at 0.
TEST_P(AchievementFirstRowTest, ThePanelOpensOnTheFirstClaimableRow) {
    saveFinishedPlayer();
    // Achievement 0 is reached from the start, so it is marked claimed here; otherwise its row
    // would be the first claimable in every case.
    saveReached({}, {0});
    for (int k : GetParam().reached) save(indexedKey(ACHI_UNLOCKED_KEY, k).c_str(), 1);
    launchIntoBattle();
    open();
    EXPECT_FLOAT_EQ(listY(), GetParam().y);
}

// Row 10 gives -3220 + 1000 = -2220, although row 20 waits too. Row 36 would give 380 and stops at
// 0. Row 31 gives -3220 + 3100 = -120.
INSTANTIATE_TEST_SUITE_P(Rows, AchievementFirstRowTest,
                         testing::Values(FirstRow{{10, 20}, -2220}, FirstRow{{36}, 0}, FirstRow{{31, 33}, -120}));

TEST_F(AchievementPanelTest, WithNothingToClaimTheListStaysWhereThePlayerLeftIt) {
    saveFinishedPlayer();
    // With its only reached achievement claimed, the panel has no row to jump to.
    saveReached({}, {0});
    launchIntoBattle();
    open();
    panel()->getScrollView()->setInnerContainerPosition({0, -1500});
    ASSERT_TRUE(tapNode("achiClose"));
    // Long enough to outlast the half-second close guard before the panel is opened again.
    runSeconds(0.7f);
    open();
    EXPECT_FLOAT_EQ(listY(), -1500);
}

TEST_F(AchievementPanelTest, ASecondCloseWithinHalfASecondIsIgnored) {
    saveFinishedPlayer();
    launchIntoBattle();
    open();
    clearCalls();
    ASSERT_TRUE(tapNode("achiClose"));
    EXPECT_TRUE(panel()->isClosing());
    runSeconds(0.1f);
    // The result is not checked, since the panel is already closing; what counts is that neither
    // this tap nor the direct callback adds a click.
    tapNode("achiClose");
    panel()->closeBtnCallback(nullptr);
    EXPECT_EQ(clicks(), 1);
    // About 0.4 seconds after the close the panel has shrunk to nothing, yet the guard still
    // holds; the further 0.2 seconds carry it past the half second.
    runSeconds(0.3f);
    EXPECT_EQ(panel()->getScale(), 0.0f);
    EXPECT_TRUE(panel()->isClosing());
    runSeconds(0.2f);
    EXPECT_FALSE(panel()->isClosing());
    EXPECT_EQ(scene->openPanelName(), "");
}

TEST_F(AchievementPanelTest, SeveralReachedAtOnceShowOneNoticeAndOpeningClearsTheBadge) {
    saveFinishedPlayer();
    launchIntoBattle();
    runSeconds(4);  // the start-up notices have gone
    auto notices = [&] {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (child->getName() == "notiBar") ++n;
        return n;
    };
    ASSERT_EQ(notices(), 0);
    // Cleared first, so that a badge seen later must come from checkHaveNewAchi.
    game->newAchiBadge = false;
    // Towers 2, 3 and 4 reached together.
    game->curTower = 3;
    game->checkHaveNewAchi();
    EXPECT_TRUE(game->achiUnlocked[25] && game->achiUnlocked[26] && game->achiUnlocked[27]);
    runFrames(1);
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(game->newAchiBadge);
    // Achievements 25, 26 and 27 join achievement 0, which is still unclaimed, making 4.
    EXPECT_EQ(engine::Facts::get().number("achiClaimable"), 4);
    open();
    EXPECT_FALSE(game->newAchiBadge);
    runFrames(2);
    // Opening the panel clears the badge but neither adds a notice nor removes the one showing.
    EXPECT_EQ(notices(), 1);
}

TEST_F(AchievementPanelTest, AnAchievementReachedWhileThePanelIsOpenLightsAtOnce) {
    saveFinishedPlayer();
    launchIntoBattle();
    open();
    // The button must be dark to begin with, or the lit state below would prove nothing.
    ASSERT_FALSE(claim(21)->isEnabled());
    game->achiEnemyCount = 100;
    game->checkHaveNewAchi();
    // One frame is run so the open panel can take up the change without being closed and reopened.
    runFrames(1);
    EXPECT_TRUE(claim(21)->isEnabled());
    EXPECT_EQ(claim(21)->getNormalTextureName(), "btn_get.png");
}

}  // namespace
