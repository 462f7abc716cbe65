// The battle's policies on a small battle of five pages: where their taps land, and when they
// hold back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayFixture.h"
#include "app/autoplay/Policies.h"

using autoplay::Autoplayer;
using engine::Vec2;

namespace {

class BattlePoliciesTest : public AutoplayTest {
protected:
    void SetUp() override {
        AutoplayTest::SetUp();
        makeBattle(5);
    }
    // The battle's four policies in the game's order.
    static autoplay::PolicyList battlePolicies() {
        autoplay::PolicyList list;
        list.push_back(autoplay::makeBossPolicy());
        list.push_back(autoplay::makeChestPolicy());
        list.push_back(autoplay::makeTopFloorPolicy());
        list.push_back(autoplay::makeSummonPolicy());
        return list;
    }
    // The header: the top-floor pointer and the top floor's label.
    void makeHeader(int topFloor) {
        button("headerTopPointer", {320, 960});
        label("headerTopFloor", std::to_string(topFloor) + "F", {100, 960});
    }
    // The one touch the battlefield heard, in its own space.
    Vec2 onlyFieldTouch() const {
        EXPECT_EQ(fieldTouches.size(), 1u);
        return fieldTouches.empty() ? Vec2() : fieldTouches.back();
    }
};

TEST_F(BattlePoliciesTest, SummoningTapsTheMiddleOfTheHeroBandOfThePageInView) {
    for (int page : {0, 2, 4}) {
        fieldTouches.clear();
        view->setCurrentPageIndex(page);
        Autoplayer player(listOf(autoplay::makeSummonPolicy()));
        play(player, kStep);
        EXPECT_EQ(onlyFieldTouch(), Vec2(kPageWidth * static_cast<float>(page) + kPageWidth / 2, 70)) << page;
    }
}

TEST_F(BattlePoliciesTest, TheBandIsFoundThroughTheViewsPlacingAndKeptInsideItsPartOfTheScreen) {
    // Scaled down and hung from its top centre, as the main screen hangs it under the header.
    view->setAnchorPoint({0.5f, 1});
    view->setScale(0.5f);
    view->setPosition(320, 1000);
    view->setCurrentPageIndex(3);
    Autoplayer player(listOf(autoplay::makeSummonPolicy()));
    play(player, kStep);
    EXPECT_EQ(onlyFieldTouch(), Vec2(3 * kPageWidth + kPageWidth / 2, 70));

    // A view whose band lies off the bottom of the screen is not tapped at all.
    fieldTouches.clear();
    view->setPosition(320, 50);
    Autoplayer again(listOf(autoplay::makeSummonPolicy()));
    play(again, 1);
    EXPECT_TRUE(fieldTouches.empty());
}

TEST_F(BattlePoliciesTest, SummoningStopsAtTheHeroLimitAndGoesOnWithoutACount) {
    struct Case { const char* count; const char* limit; bool taps; };
    const Case kCases[] = {
        {"3", "20", true}, {"19", "20", true}, {"20", "20", false}, {"21", "20", false},
        {"3", nullptr, true},  // no count on screen: taken as below the limit
        {"", "20", true},      // a count that is no number: the same
    };
    for (const auto& c : kCases) {
        for (const char* name : {"heroCountLabel", "heroLimitLabel"}) scene->removeChildByName(name);
        fieldTouches.clear();
        label("heroCountLabel", c.count, {100, 100});
        if (c.limit) label("heroLimitLabel", std::string("/") + c.limit, {200, 100});
        Autoplayer player(listOf(autoplay::makeSummonPolicy()));
        play(player, kStep);
        EXPECT_EQ(!fieldTouches.empty(), c.taps) << c.count << " of " << (c.limit ? c.limit : "none");
    }
}

TEST_F(BattlePoliciesTest, NothingTapsTheBattleWhileItsPagesTurn) {
    view->scrollToPage(2, 1.0f);
    Autoplayer player(battlePolicies());
    play(player, 0.9f);
    EXPECT_TRUE(fieldTouches.empty());
    play(player, 0.3f);
    EXPECT_FALSE(fieldTouches.empty());

    // Nor the pointer: the turn is on its way somewhere.
    makeHeader(3);
    view->scrollToPage(0, 1.0f);
    play(player, 0.9f);
    EXPECT_EQ(clicksOf("headerTopPointer"), 0);
    play(player, 0.3f);
    EXPECT_EQ(clicksOf("headerTopPointer"), 1);
}

TEST_F(BattlePoliciesTest, AWaitingBossIsTappedOnItsPageAndOnlyThere) {
    label("heroCountLabel", "20", {100, 100});
    label("heroLimitLabel", "20", {200, 100});  // no summoning: only the boss taps
    engine::Sprite* alert = onPage("bossAlert", 3, 0.8f * kPageWidth, 200);
    view->setCurrentPageIndex(3);
    Autoplayer player(battlePolicies());
    play(player, kStep);
    EXPECT_EQ(onlyFieldTouch(), Vec2(3 * kPageWidth + kPageWidth / 2, 70));
    EXPECT_EQ(player.actionsBy("boss"), 1);

    // Out of sight on another page, or hidden once the boss is down: no boss tap.
    fieldTouches.clear();
    view->setCurrentPageIndex(1);
    play(player, 1);
    alert->setVisible(false);
    view->setCurrentPageIndex(3);
    play(player, 1);
    EXPECT_TRUE(fieldTouches.empty());
    EXPECT_EQ(player.actionsBy("boss"), 1);
}

TEST_F(BattlePoliciesTest, ThePointerBringsTheViewBackToTheTopFloorBeforeAnySummoning) {
    struct Case { int page; int topFloor; bool pointer; };
    const Case kCases[] = {{0, 5, true}, {3, 5, true}, {4, 5, false}, {4, 4, false}};
    for (const auto& c : kCases) {
        scene->removeChildByName("headerTopPointer");
        scene->removeChildByName("headerTopFloor");
        clicks.clear();
        fieldTouches.clear();
        makeHeader(c.topFloor);
        view->setCurrentPageIndex(c.page);
        Autoplayer player(battlePolicies());
        play(player, kStep);
        EXPECT_EQ(clicksOf("headerTopPointer"), c.pointer ? 1 : 0) << c.page << " of " << c.topFloor;
        EXPECT_EQ(fieldTouches.size(), c.pointer ? 0u : 1u);
    }
}

TEST_F(BattlePoliciesTest, AHiddenOrDisabledPointerIsNeverTapped) {
    makeHeader(5);
    auto* pointer = static_cast<engine::Button*>(scene->getChildByName("headerTopPointer"));
    Autoplayer player(battlePolicies());
    pointer->setEnabled(false);
    play(player, 0.5f);
    pointer->setEnabled(true);
    pointer->setScale(0);
    play(player, 0.5f);
    EXPECT_EQ(clicksOf("headerTopPointer"), 0);
    EXPECT_EQ(player.actionsBy("topFloor"), 0);
    EXPECT_GT(player.actionsBy("summon"), 0);
}

TEST_F(BattlePoliciesTest, TheChestPointerIsTappedThenTheChestOnceTheViewHasBroughtIt) {
    engine::Button* pointer = button("headerChestPointer", {500, 960});
    // The pointer turns the view to the chest's floor in 1 s, as the main screen's does.
    pointer->addClickEventListener([this](engine::Ref*) {
        clicks.push_back("headerChestPointer");
        view->scrollToPage(2, 1.0f);
    });
    engine::Sprite* chest = onPage("blueChest", 2, 400, 125);
    Autoplayer player(battlePolicies());
    play(player, kStep);
    EXPECT_EQ(clicksOf("headerChestPointer"), 1);
    // While the view travels, the chest waits for it and nobody else taps it back.
    play(player, 0.9f);
    EXPECT_TRUE(fieldTouches.empty());
    play(player, 0.2f);
    EXPECT_EQ(onlyFieldTouch(), Vec2(2 * kPageWidth + 400, 125));
    EXPECT_EQ(player.actionsBy("chest"), 2);
    EXPECT_EQ(clicksOf("headerChestPointer"), 1);

    // A chest already in view is tapped without the pointer.
    fieldTouches.clear();
    chest->setPosition(2 * kPageWidth + 100, 125);
    play(player, 0.2f);
    ASSERT_FALSE(fieldTouches.empty());
    EXPECT_EQ(fieldTouches.front(), Vec2(2 * kPageWidth + 100, 125));
}

TEST_F(BattlePoliciesTest, APointerThatBringsNoChestIsLeftAloneForAWhile) {
    button("headerChestPointer", {500, 960});  // leads nowhere
    Autoplayer player(battlePolicies());
    play(player, 3.9f);
    EXPECT_EQ(clicksOf("headerChestPointer"), 1);
    EXPECT_TRUE(fieldTouches.empty());  // the wait kept the others back
    play(player, 9.0f);
    EXPECT_EQ(clicksOf("headerChestPointer"), 1);
    EXPECT_GT(player.actionsBy("summon"), 0);  // the others play meanwhile
    play(player, 1.5f);
    EXPECT_EQ(clicksOf("headerChestPointer"), 2);
}

}  // namespace
