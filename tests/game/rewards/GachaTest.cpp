// The prize machine on the main scene, played by touches: the keeper's first talk and its
// skips, the greeting of later visits, the free first turn, one turn and ten, what a turn costs
// and when, taps that come at the wrong moment, and the page kept while its pop-up shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../menus/MenuSceneFixture.h"
#include "app/autoplay/Screen.h"
#include "battle/Battlefield.h"
#include "engine/base/Random.h"
#include "platform/LocaleManager.h"
#include "rewards/GachaNode.h"
#include "rewards/GachaScene.h"
#include "ui/NotiBar.h"

namespace {

class GachaTest : public MenuSceneTest {
protected:
    // A player past the first talk unless `talkHeard` is false, with `diamonds`, the free turn
    // still to come unless `freeUsed`.
    void launchWith(int diamonds, bool talkHeard = true, bool freeUsed = false) {
        saveFinishedPlayer();
        save(DIAMOND_KEY, diamonds);
        save(GACHA_STORY_KEY, talkHeard);
        save(FIRST_GACHA_KEY, !freeUsed);
        launchIntoBattle();
    }
    GachaScene* page() const { return scene->getGachaScene(); }
    GachaNode* popups() const { return scene->gachaNode; }
    // Switches to the machine's room; with the talk heard, waits until the hero stands.
    void enterRoom(bool waitForHero = true) {
        ASSERT_TRUE(tapNode("btnGacha"));
        runSeconds(0.6f);
        ASSERT_TRUE(page()->isVisible());
        if (waitForHero) {
            runSeconds(3.0f);
            ASSERT_TRUE(page()->isReady());
        }
    }
    void openPopup() {
        ASSERT_TRUE(tapNode("gachaMachine"));
        runSeconds(0.4f);
        ASSERT_TRUE(shown("gachaOnce"));
    }
    // Taps a turn button and waits for its first prize: the walk (first turn after entering),
    // the machine's three seconds, and the pop-up.
    void turn(const char* button) {
        ASSERT_TRUE(tapNode(button)) << button;
        runSeconds(0.5f + (page()->isAtMachine() ? 0 : 1.8f) + 3.0f + 0.4f);
        ASSERT_TRUE(shown("gachaResult"));
    }
    bool tappable(const std::string& name) const { return autoplay::Screen::look().findTappable(name) != nullptr; }
    int storedDiamonds() { return DataManager::getInstance()->loadData(DIAMOND_KEY, -7, true); }
    int storedTurns() { return DataManager::getInstance()->loadData(GACHA_COUNT_KEY, -7, true); }
};

TEST_F(GachaTest, TheFirstVisitsTalkPlaysLineByLineThenOpensThePopUp) {
    launchWith(0, false);
    enterRoom(false);
    EXPECT_TRUE(game->gachaBusy) << "the talk keeps the page";
    runSeconds(3.1f);
    auto* locale = LocaleManager::getInstance();
    ASSERT_TRUE(shown("gachaSkip"));
    EXPECT_EQ(text("gachaLine"), locale->getString("GACHA_FIRST_STORY", std::vector<int>{0}, ""));
    runSeconds(2.5f);
    EXPECT_EQ(text("gachaLine"), locale->getString("GACHA_FIRST_STORY", std::vector<int>{1}, ""));
    // Left alone, the talk ends after its 13 lines and the pop-up opens.
    runSeconds(2.5f * 11 + 0.1f);
    EXPECT_EQ(text("gachaLine"), locale->getString("GACHA_FIRST_STORY", std::vector<int>{12}, ""));
    EXPECT_FALSE(shown("gachaOnce"));
    runSeconds(2.6f);
    EXPECT_TRUE(shown("gachaOnce"));
    EXPECT_FALSE(shown("gachaBubble"));
    EXPECT_FALSE(shown("gachaSkip"));
    EXPECT_TRUE(game->gachaStory);
    EXPECT_TRUE(DataManager::getInstance()->loadData(GACHA_STORY_KEY, false, true));
    EXPECT_TRUE(DataManager::getInstance()->loadData(GACHA_SCENE_ENTER_KEY, false, true));
    EXPECT_FALSE(game->gachaBusy);
    EXPECT_TRUE(tappable("gachaOnce")) << "the free turn";
}

TEST_F(GachaTest, ThirteenQuickSkipsOpenThePopUpOnceAndReadNoLinePastTheLast) {
    launchWith(0, false);
    enterRoom(false);
    runSeconds(3.1f);
    ASSERT_TRUE(shown("gachaSkip"));
    auto* locale = LocaleManager::getInstance();
    for (int line = 1; line <= 12; ++line) {
        ASSERT_TRUE(tapNode("gachaSkip")) << line;
        runFrames(3);
        EXPECT_EQ(text("gachaLine"), locale->getString("GACHA_FIRST_STORY", std::vector<int>{line}, ""));
    }
    EXPECT_EQ(page()->getLineCounter(), 13);
    ASSERT_TRUE(tapNode("gachaSkip"));
    runSeconds(0.4f);
    ASSERT_TRUE(shown("gachaOnce"));
    // The lines' timers were dropped with each skip: nothing opens the pop-up again, so it
    // stays at its full size for the time the timers would have taken.
    for (int frame = 0; frame < 60 * 35; ++frame) {
        runFrames(1);
        ASSERT_EQ(popups()->getMainPopup()->getScale(), 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(page()->getLineCounter(), 13);
    EXPECT_FALSE(shown("gachaSkip"));
}

TEST_F(GachaTest, LaterVisitsGreetAndTheMachineWaitsForTheHeroToStand) {
    launchWith(50);
    enterRoom(false);
    runSeconds(1.5f);
    EXPECT_FALSE(game->gachaBusy) << "once the switch's fade is over";
    EXPECT_FALSE(page()->isReady());
    ASSERT_TRUE(tapNode("gachaMachine"));
    runSeconds(0.4f);
    EXPECT_FALSE(popups()->isVisible()) << "the hero is still walking in";
    runSeconds(0.9f);
    EXPECT_TRUE(shown("gachaBubble"));
    EXPECT_EQ(text("gachaLine"), LocaleManager::getInstance()->getString("GACHA_NPC_TALK"));
    runSeconds(0.4f);
    ASSERT_TRUE(page()->isReady());
    openPopup();
    EXPECT_EQ(text("gachaDiamonds"), "50");
}

TEST_F(GachaTest, TheFreeTurnCostsNothingAndTheNextTen) {
    launchWith(15);
    enterRoom();
    openPopup();
    EXPECT_TRUE(shown("gachaFreeLabel"));
    turn("gachaOnce");
    EXPECT_EQ(game->diamond, 15);
    EXPECT_FALSE(game->firstGacha);
    EXPECT_FALSE(DataManager::getInstance()->loadData(FIRST_GACHA_KEY, true, true));
    EXPECT_EQ(storedTurns(), 1);
    const int item = popups()->getLastResult().roll.item;
    EXPECT_EQ(text("gachaItemName"), LocaleManager::getInstance()->getString("ITEM_NAME", std::vector<int>{item + 1}, ""));
    EXPECT_EQ(text("gachaLevelBefore"), "Lv.0");
    EXPECT_EQ(text("gachaLevelAfter"), "→Lv.1");
    EXPECT_TRUE(page()->isAtMachine());
    EXPECT_FALSE(shown("gachaNext"));
    EXPECT_TRUE(shown("gachaResultClose"));
    ASSERT_TRUE(tappable("gachaMore"));

    turn("gachaMore");
    EXPECT_EQ(game->diamond, 5);
    EXPECT_EQ(storedDiamonds(), 5) << "saved with the turn";
    EXPECT_EQ(text("gachaResultDiamonds"), "5");
    EXPECT_FALSE(tappable("gachaMore")) << "below ten diamonds";
    ASSERT_TRUE(tapNode("gachaResultClose"));
    runSeconds(0.4f);
    EXPECT_FALSE(popups()->isVisible());
    EXPECT_TRUE(page()->isReady());
}

TEST_F(GachaTest, TenTurnsNeedAHundredDiamondsAndShowTheirPrizesOneByOne) {
    launchWith(99, true, true);
    enterRoom();
    openPopup();
    EXPECT_FALSE(tappable("gachaTen")) << "99 diamonds";
    EXPECT_EQ(picture("gachaTen"), "btn_gacha_10_times.png");
    ASSERT_TRUE(tapNode("gachaClose"));
    runSeconds(0.4f);
    game->diamond = 100;
    openPopup();
    turn("gachaTen");
    for (int shownPrizes = 1; shownPrizes < 10; ++shownPrizes) {
        EXPECT_EQ(game->diamond, 100 - 10 * shownPrizes);
        EXPECT_EQ(storedDiamonds(), 100 - 10 * shownPrizes);
        EXPECT_FALSE(shown("gachaResultClose")) << shownPrizes;
        EXPECT_FALSE(shown("gachaMore"));
        ASSERT_TRUE(tappable("gachaNext")) << shownPrizes;
        ASSERT_TRUE(tapNode("gachaNext"));
        runFrames(2);
    }
    EXPECT_EQ(game->diamond, 0);
    EXPECT_EQ(game->gachaCount, 10);
    EXPECT_TRUE(shown("gachaResultClose"));
    EXPECT_FALSE(tappable("gachaNext"));
    ASSERT_TRUE(tapNode("gachaResultClose"));
    runSeconds(0.4f);
    EXPECT_FALSE(popups()->isVisible());
}

TEST_F(GachaTest, ASeriesCutShortCostsOnlyThePrizesShown) {
    launchWith(100, true, true);
    enterRoom();
    openPopup();
    ASSERT_TRUE(tapNode("gachaTen"));
    runSeconds(2.5f);
    EXPECT_EQ(storedDiamonds(), 100) << "nothing is paid before its prize is drawn";
    runSeconds(3.2f);
    ASSERT_TRUE(shown("gachaResult"));
    ASSERT_TRUE(tapNode("gachaNext"));
    runFrames(2);
    ASSERT_TRUE(tapNode("gachaNext"));
    runFrames(2);
    // The game stops here; the next start reads the save.
    EXPECT_EQ(storedDiamonds(), 70);
    EXPECT_EQ(storedTurns(), 3);
}

TEST_F(GachaTest, ASeriesEndsWhenTheDiamondsRunOut) {
    launchWith(100, true, true);
    enterRoom();
    openPopup();
    turn("gachaTen");
    game->diamond = 15;  // spent elsewhere meanwhile
    ASSERT_TRUE(tapNode("gachaNext"));
    runFrames(2);
    EXPECT_EQ(game->diamond, 5);
    ASSERT_TRUE(tapNode("gachaNext"));
    runFrames(2);
    EXPECT_EQ(game->diamond, 5) << "a paid turn below ten diamonds is not made";
    EXPECT_EQ(game->gachaCount, 2);
    EXPECT_TRUE(shown("gachaResultClose"));
    EXPECT_FALSE(tappable("gachaNext"));
    EXPECT_FALSE(popups()->isGachaing());
}

TEST_F(GachaTest, TapsAtTheWrongMomentAreIgnored) {
    launchWith(40, true, true);
    enterRoom();
    openPopup();
    ASSERT_TRUE(tapNode("gachaOnce"));
    runSeconds(1.0f);
    // During the turn: the machine, the turn buttons and the way back take nothing.
    for (const char* name : {"gachaMachine", "gachaOnce", "gachaTen", "btnGacha"}) tapNode(name);
    const engine::Vec2 back = scene->gachaButton->convertToWorldSpace({20, 20});
    tapAt(back);
    runSeconds(4.8f);
    EXPECT_EQ(game->gachaCount, 1);
    EXPECT_EQ(game->diamond, 30);
    ASSERT_TRUE(shown("gachaResult"));
    // Over the pop-up the gacha button is out of reach, and the page stays.
    tapAt(back);
    ASSERT_TRUE(scene->gachaButton->isVisibleInTree());
    scene->gachaBtnCallback(nullptr);
    runSeconds(2.0f);
    EXPECT_TRUE(page()->isVisible());
    EXPECT_TRUE(popups()->isVisible());
    // Closed, the button goes back to the battle.
    ASSERT_TRUE(tapNode("gachaResultClose"));
    runSeconds(0.4f);
    ASSERT_TRUE(tapNode("btnGacha"));
    runSeconds(2.0f);
    EXPECT_FALSE(page()->isVisible());
    EXPECT_TRUE(scene->getBattlefield()->isVisible());
}

TEST_F(GachaTest, EachEntryWalksTheHeroToTheMachineOnItsFirstTurnOnly) {
    launchWith(100, true, true);
    enterRoom();
    openPopup();
    turn("gachaOnce");
    EXPECT_TRUE(page()->isAtMachine());
    turn("gachaMore");  // from the machine: no walk
    ASSERT_TRUE(tapNode("gachaResultClose"));
    runSeconds(0.4f);
    ASSERT_TRUE(tapNode("btnGacha"));
    runSeconds(2.0f);
    enterRoom();
    EXPECT_FALSE(page()->isAtMachine());
    openPopup();
    turn("gachaOnce");
    EXPECT_EQ(game->gachaCount, 3);
}

TEST_F(GachaTest, TheGachaButtonsBadgeGoesOnceTheRoomWasVisited) {
    launchWith(20, false);
    runFrames(1);
    EXPECT_TRUE(shown("gachaBadge"));
    enterRoom(false);
    runFrames(1);
    EXPECT_FALSE(scene->gachaBadge->isVisible());
}

TEST_F(GachaTest, ANewPictureIsAnnouncedOnTheScreen) {
    launchWith(100, true, true);
    // The next roll gives the album item.
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::seed(seed);
        if (rollGachaItem(*game).roll == GACHA_ALBUM_ITEM) {
            engine::Random::seed(seed);
            break;
        }
    }
    ASSERT_EQ(popups()->getItem(), GACHA_ALBUM_ITEM);
    const std::string announcement = LocaleManager::getInstance()->getString("NEW_CHAR_NOTI_TEXT");
    int bars = 0;
    for (engine::Node* child : scene->getChildren())
        if (auto* bar = dynamic_cast<NotiBar*>(child); bar && bar->getLabel()->getString() == announcement) ++bars;
    EXPECT_EQ(bars, 1);
    EXPECT_TRUE(game->albumNoti);
}

}  // namespace
