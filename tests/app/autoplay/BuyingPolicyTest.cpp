// The buying policy on a small screen named as the main screen names its own: three footer
// panels with lists of buy buttons, the hero's level-up and a skill button, and the facts a
// game would publish for them (the test plays the game: a tap on a lit button raises its level).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AutoplayFixture.h"
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/platform/Facts.h"
#include "engine/platform/HostHooks.h"
#include "engine/ui/ScrollView.h"

using autoplay::Autoplayer;
using engine::Vec2;

namespace {

// Joins a prefix and a number into the name of a node or a fact, so indexed("partyLit", 6) gives
// "partyLit6".
std::string indexed(const char* base, int i) { return base + std::to_string(i); }

// The four prefixes that tie one menu's rows together. The first names a button node in the scene,
// the other three name facts, and all of them take the same row number as their ending.
struct RowNames {
    const char* button;
    const char* price;
    const char* lit;
    const char* level;
};
// The place in this table is the menu number, shared with kLists, footerPanel, footerBtn and
// footerClose. The three orders have to agree, or a tap in one menu would raise a level in
// another.
constexpr RowNames kRowNames[3] = {{"btnPartyBuy", "partyPrice", "partyLit", "partyLevel"},
                                   {"btnTrainBuy", "trainPrice", "trainLit", "trainLevel"},
                                   {"btnSupportBuy", "supportPrice", "supportLit", "supportLevel"}};
constexpr const char* kLists[3] = {"listParty", "listTraining", "listSupport"};

// Plays the game's side for the policy: the tests light rows through facts, and the click
// listeners raise levels and put the lights out. The clicks list keeps the order of the taps,
// which most checks here rest on.
class BuyingPolicyTest : public AutoplayTest {
protected:
    // Facts and summary providers are shared by the whole process, so both are emptied first. A
    // level or a count left by an earlier test would otherwise enter this one's sums.
    void SetUp() override {
        AutoplayTest::SetUp();
        engine::Facts::get().clear();
        engine::clearSummaryProviders();
    }
    void TearDown() override {
        engine::Facts::get().clear();
        engine::clearSummaryProviders();
        AutoplayTest::TearDown();
    }
    static engine::Facts& facts() { return engine::Facts::get(); }

    // The three footer panels, `rows` buy buttons each (150 points apart in a 400-point list),
    // the hero's button and a skill button, all priced and dark.
    void makeScreen(int rows = 3) {
        for (int m = 0; m < 3; ++m) {
            auto* panel = engine::Layout::create(engine::Size(640, 500));
            panel->setName(indexed("footerPanel", m));
            panel->setPosition(0, 100);
            panel->setVisible(false);
            scene->addChild(panel, 10);
            panels[m] = panel;
            engine::Button* close = button(indexed("footerClose", m), {580, 470}, panel);
            // A listener added here takes the place of the one button() installs, so it has to
            // record its click itself for clicksOf and firstIndexOf to find it.
            close->addClickEventListener([this, m](engine::Ref*) {
                clicks.push_back(indexed("footerClose", m));
                panels[m]->setVisible(false);
            });
            auto* list = engine::ScrollView::create();
            list->setName(kLists[m]);
            list->setDirection(engine::ScrollView::Direction::Vertical);
            list->setContentSize({640, 400});
            list->setInnerContainerSize({640, 150.0f * static_cast<float>(rows)});
            list->setPosition({0, 20});
            panel->addChild(list);
            // Rows hang from the top of the content, which is at least as tall as the 400-point
            // list. Three rows need 450 points and sit at 375, 225 and 75. Eight need 1200, which
            // puts row 6 at 225, far outside the 400 points at the top.
            const float height = std::max(400.0f, 150.0f * static_cast<float>(rows));
            for (int r = 0; r < rows; ++r) {
                const std::string name = indexed(kRowNames[m].button, r);
                engine::Button* b = button(name, {540, height - 75 - 150.0f * static_cast<float>(r)}, list);
                b->addClickEventListener([this, m, r, name](engine::Ref*) {
                    clicks.push_back(name);
                    // A tap on a dark row is recorded but buys nothing, so a mistaken tap shows up
                    // in clicks while the levels stay as they were.
                    if (!facts().flag(indexed(kRowNames[m].lit, r))) return;
                    const std::string level = indexed(kRowNames[m].level, r);
                    // No row's level is set beforehand. A missing number reads as 0, so the first
                    // purchase makes it 1.
                    facts().setNumber(level, facts().number(level) + 1);
                    facts().setFlag(indexed(kRowNames[m].lit, r), false);  // the coins are spent
                });
                setRow(m, r, "1000", false);
            }
            // The release button sits level with the first training row, 140 points to the left of
            // its buy button, so a tap that strays sideways would be recorded.
            if (m == 1) button("btnTrainRelease", {400, height - 75}, list);
            engine::Button* open = button(indexed("footerBtn", m), {64.0f + 128 * m, 40});
            open->addClickEventListener([this, m](engine::Ref*) {
                clicks.push_back(indexed("footerBtn", m));
                // Opening one menu hides the other two, so at most one panel shows after a footer
                // tap.
                for (int k = 0; k < 3; ++k) panels[k]->setVisible(k == m);
            });
        }
        engine::Button* hero = button("btnHeroLevelUp", {500, 800});
        hero->addClickEventListener([this](engine::Ref*) {
            clicks.push_back("btnHeroLevelUp");
            // The hero's button lies above the panels, which end at y 600, so a tap can reach it
            // while one is open. This check makes such a tap buy nothing, and the policy has to
            // close the panel first.
            const bool footerUp = panels[0]->isVisible() || panels[1]->isVisible() || panels[2]->isVisible();
            if (!facts().flag("heroLit") || footerUp || heroRefuses) return;
            facts().setNumber("heroLevel", facts().number("heroLevel") + 1);
            facts().setFlag("heroLit", false);
        });
        facts().setNumber("heroLevel", 1);
        setHero("50", false);
        engine::Button* skill = button("btnSkill0", {100, 800});
        skill->addClickEventListener([this](engine::Ref*) {
            clicks.push_back("btnSkill0");
            facts().setText("skillState0", "active");
        });
        facts().setText("skillState0", "locked");
    }
    void setRow(int menu, int row, const char* price, bool lit) {
        facts().setText(indexed(kRowNames[menu].price, row), price);
        facts().setFlag(indexed(kRowNames[menu].lit, row), lit);
    }
    void setHero(const char* price, bool lit) {
        facts().setText("heroPrice", price);
        facts().setFlag("heroLit", lit);
    }
    // The place of the first click of that name, or -1 if there was none. Tests use it both for
    // order and for absence.
    int firstIndexOf(const std::string& click) const {
        for (size_t i = 0; i < clicks.size(); ++i)
            if (clicks[i] == click) return static_cast<int>(i);
        return -1;
    }
    // Gives an empty string when no provider reports the member, so a check for "0" also proves
    // that the member is there.
    std::string summaryOf(const char* member) const {
        for (const auto& [name, value] : engine::collectSummary())
            if (name == member) return value;
        return "";
    }

    // Filled by makeScreen and null before it, so a test calls that before it touches a panel. The
    // scene holds the nodes.
    engine::Layout* panels[3] = {};
    bool heroRefuses = false;
};

// The battle's endless tapping, as it stands behind the buying.
class AlwaysTaps final : public autoplay::AutoplayPolicy {
public:
    std::string_view name() const override { return "always"; }
    // Asks for a tap whenever the field can be tapped. Placed last in a list, it gets the turns
    // that the policies before it decline with nullopt.
    std::optional<autoplay::AutoplayAction> next(const autoplay::AutoplayTurn& turn) override {
        const autoplay::Screen::Shown* field = turn.screen.findTappable("field");
        if (!field) return std::nullopt;
        return autoplay::AutoplayAction::tap(autoplay::Screen::centre(*field), field->node);
    }
};

// Another policy that taps the hero's button once.
class OneHeroTap final : public autoplay::AutoplayPolicy {
public:
    std::string_view name() const override { return "oneTap"; }
    std::optional<autoplay::AutoplayAction> next(const autoplay::AutoplayTurn& turn) override {
        const autoplay::Screen::Shown* hero = turn.screen.findTappable("btnHeroLevelUp");
        if (done || !hero) return std::nullopt;
        // Set as the tap is handed out, not when its effect is seen, so a refused tap would not be
        // repeated.
        done = true;
        return autoplay::AutoplayAction::tap(autoplay::Screen::centre(*hero), hero->node);
    }
    bool done = false;
};

// Row 1 at 120 goes first. Once it is dark, row 0 and the hero both cost 300, and the tie decides
// the next tap.
TEST_F(BuyingPolicyTest, TheCheapestLitRowOfTheMenuIsBoughtAndTheHeroWinsTies) {
    makeScreen();
    setRow(0, 0, "300", true);
    setRow(0, 1, "120", true);
    setRow(0, 2, "50", false);  // dark: never tapped however cheap
    setHero("300", true);
    Autoplayer player(listOf(autoplay::makeBuyingPolicy()));
    play(player, 2.5f);
    // The cheapest row, then the hero, as cheap as the row left: the hero first, with the panel
    // closed.
    const std::vector<std::string> expected = {"footerBtn0", "btnPartyBuy1", "footerClose0", "btnHeroLevelUp"};
    // Stops the test when there are fewer than four clicks, as begin() + 4 would then run past the
    // end of the list.
    ASSERT_GE(clicks.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(clicks.begin(), clicks.begin() + 4), expected);
    EXPECT_EQ(facts().number("heroLevel"), 2);
    EXPECT_EQ(firstIndexOf("btnPartyBuy2"), -1);
}

TEST_F(BuyingPolicyTest, ARowOutOfReachIsDraggedIntoTheListBeforeItsTap) {
    makeScreen(8);
    setRow(0, 6, "10", true);
    Autoplayer player(listOf(autoplay::makeBuyingPolicy()));
    play(player, 15);
    EXPECT_EQ(firstIndexOf("footerBtn0"), 0);
    ASSERT_NE(firstIndexOf("btnPartyBuy6"), -1) << "dragged up to it";
    EXPECT_EQ(facts().number("partyLevel6"), 1);
    // rfind with position 0 tests for a prefix. A drag that ended as a click on some other party
    // row would fail here.
    for (const auto& c : clicks) EXPECT_TRUE(c.rfind("btnPartyBuy", 0) != 0 || c == "btnPartyBuy6") << c;
}

// Menu 0 has nothing lit and is still opened and closed before menu 1. The support row priced "0"
// shows that a price of zero is bought like any other.
TEST_F(BuyingPolicyTest, EachMenuIsVisitedInTurnAndTheReleaseIsNeverTouched) {
    makeScreen();
    setRow(1, 0, "10", true);
    setRow(2, 1, "0", true);
    Autoplayer player(listOf(autoplay::makeBuyingPolicy()));
    play(player, 6);
    const std::vector<std::string> expected = {"footerBtn0", "footerClose0", "footerBtn1", "btnTrainBuy0"};
    ASSERT_GE(clicks.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(clicks.begin(), clicks.begin() + 4), expected);
    EXPECT_NE(firstIndexOf("btnSupportBuy1"), -1);
    EXPECT_EQ(firstIndexOf("btnTrainRelease"), -1);
}

TEST_F(BuyingPolicyTest, AReadySkillFiresFirstWithThePanelsClosed) {
    makeScreen();
    setRow(0, 0, "10", true);
    Autoplayer player(listOf(autoplay::makeBuyingPolicy()));
    play(player, 0.5f);
    ASSERT_EQ(clicks.front(), "footerBtn0");
    // The skill turns ready only after the party panel has been opened, so the policy has to break
    // off a visit it has begun. Clearing the clicks leaves just what follows from that.
    facts().setText("skillState0", "ready");
    clicks.clear();
    play(player, 1.5f);
    ASSERT_GE(clicks.size(), 2u);
    // The row may be bought in the same turn the skill became ready; the skill comes before the rest.
    const int close = firstIndexOf("footerClose0"), skill = firstIndexOf("btnSkill0");
    ASSERT_NE(skill, -1);
    EXPECT_LT(close, skill);
    EXPECT_EQ(summaryOf("skillsFired"), "1");
}

TEST_F(BuyingPolicyTest, APanelLeftOpenIsClosedOnceItsOpenerHasHadItsTime) {
    makeScreen();
    // Shown directly and not through footerBtn2, so no click is recorded and the first entry in
    // clicks is the policy's own.
    panels[2]->setVisible(true);  // opened by a person, say
    Autoplayer player(listOf(autoplay::makeBuyingPolicy()));
    play(player, 0.5f);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks[0], "footerClose2");
}

TEST_F(BuyingPolicyTest, WithNothingLitTheMenusRestAndLeaveTheFingerToOthers) {
    makeScreen();
    button("field", {320, 950});
    autoplay::PolicyList list;
    list.push_back(autoplay::makeBuyingPolicy());
    list.push_back(std::make_unique<AlwaysTaps>());
    Autoplayer player(std::move(list));
    play(player, 20);
    // One round of the three menus, then rest.
    EXPECT_EQ(player.actionsBy("buying"), 6);
    EXPECT_GT(player.actionsBy("always"), 60);
    EXPECT_EQ(firstIndexOf("btnHeroLevelUp"), -1);
    // The hero is still bought while the menus rest.
    setHero("50", true);
    play(player, 1);
    EXPECT_EQ(facts().number("heroLevel"), 2);
}

// oneTap stands first in the list and takes the hero's tap, so the buying policy can count that
// purchase only by the level going up, not by its own actions.
TEST_F(BuyingPolicyTest, TheSummaryCountsTapsThatRaisedALevelWhoeverMadeThem) {
    makeScreen();
    setRow(1, 2, "10", true);
    autoplay::PolicyList list;
    list.push_back(std::make_unique<OneHeroTap>());
    list.push_back(autoplay::makeBuyingPolicy());
    Autoplayer player(std::move(list));
    setHero("50", true);
    play(player, 6);
    EXPECT_EQ(player.actionsBy("oneTap"), 1);
    EXPECT_EQ(summaryOf("boughtHero"), "1") << "the other policy's tap";
    EXPECT_EQ(summaryOf("boughtTraining"), "1");
    EXPECT_EQ(summaryOf("boughtParty"), "0");
    // A tap the game refuses counts nothing, and the hero is left alone for a while.
    heroRefuses = true;
    setHero("50", true);
    clicks.clear();
    play(player, 8);
    // The hero stays lit for all 8 seconds because a refused tap leaves the light on, so a policy
    // without a pause would tap it again and again.
    EXPECT_EQ(clicksOf("btnHeroLevelUp"), 1);
    EXPECT_EQ(summaryOf("boughtHero"), "1");
    EXPECT_EQ(summaryOf("skillsFired"), "0");
}

}  // namespace
