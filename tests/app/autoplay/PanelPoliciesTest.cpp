// The policies of panels and pop-ups: the footer tour and the closing of what was left open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AutoplayFixture.h"
#include "app/autoplay/Policies.h"
#include "app/autoplay/Screen.h"
#include "engine/base/Random.h"

using autoplay::Autoplayer;
using engine::Vec2;

namespace {

std::string indexed(const char* base, int i) { return base + std::to_string(i); }

// The listeners set up here append names to clicks, so a test reads the order of taps from that
// one list. panels and buttons hold bare pointers to nodes of the scene: once the scene's children
// are removed, both must be cleared before makeFooter runs again.
class PanelPoliciesTest : public AutoplayTest {
protected:
    // Five footer buttons along the bottom; each opens its panel (and puts the others away);
    // each panel's close button closes it.
    void makeFooter() {
        for (int i = 0; i < 5; ++i) {
            auto* panel = engine::Layout::create(engine::Size(640, 400));
            panel->setName(indexed("footerPanel", i));
            panel->setPosition(0, 100);
            panel->setVisible(false);
            scene->addChild(panel);
            panels.push_back(panel);
            engine::Button* close = button(indexed("footerClose", i), {580, 350}, panel);
            close->addClickEventListener([this, i, panel](engine::Ref*) {
                clicks.push_back(indexed("footerClose", i));
                panel->setVisible(false);
            });
            // With centres at x = 64, 192, 320, 448 and 576, the five buttons share a width of 640
            // evenly.
            engine::Button* open = button(indexed("footerBtn", i), {64.0f + 128 * i, 40});
            buttons.push_back(open);
            open->addClickEventListener([this, i](engine::Ref*) {
                clicks.push_back(indexed("footerBtn", i));
                // The loop reads panels[0] to panels[4], so a second makeFooter without clearing
                // the vector would switch the earlier panels and not the new ones.
                for (int k = 0; k < 5; ++k) panels[k]->setVisible(k == i);
            });
        }
    }
    // A pop-up in the middle of the screen with a close button that closes it and a button
    // to work in it.
    engine::Layout* makePopup(const std::string& closeName = "rewardClose") {
        auto* popup = engine::Layout::create(engine::Size(400, 300));
        popup->setPosition(120, 400);
        scene->addChild(popup);
        engine::Button* close = button(closeName, {350, 250}, popup);
        close->addClickEventListener([this, closeName, popup](engine::Ref*) {
            clicks.push_back(closeName);
            popup->setVisible(false);
        });
        button("rewardClaim", {200, 100}, popup);
        return popup;
    }
    std::vector<std::string> firstClicks(size_t n) const {
        // Clamped to what was recorded: with 10 clicks asked for and 7 made it returns 7, so the
        // comparison fails instead of reading past the end.
        return {clicks.begin(), clicks.begin() + static_cast<long>(std::min(n, clicks.size()))};
    }

    std::vector<engine::Layout*> panels;
    std::vector<engine::Button*> buttons;
};

// A policy that taps a named node every `every` seconds until `until`.
class WorkerPolicy final : public autoplay::AutoplayPolicy {
public:
    WorkerPolicy(std::string node, double every, double until) : node(std::move(node)), every(every), until(until) {}
    std::string_view name() const override { return "worker"; }
    std::optional<autoplay::AutoplayAction> next(const autoplay::AutoplayTurn& turn) override {
        // Only a tap that is returned moves last on, so a node that cannot be tapped yet is tried
        // again on the next turn. The start value of -1e9 makes the first tap due at once.
        if (turn.now > until || turn.now - last < every) return std::nullopt;
        const autoplay::Screen::Shown* s = turn.screen.findTappable(node);
        if (!s) return std::nullopt;
        last = turn.now;
        return autoplay::AutoplayAction::tap(autoplay::Screen::centre(*s), s->node);
    }

private:
    std::string node;
    double every, until, last = -1e9;
};

// The first two values are the shortest and longest wait before a tour, as the test of the random
// gaps relies on. Equal values leave nothing to chance: the tour falls due at 1 s.
constexpr autoplay::FooterTourTiming kQuickTour{1, 1, 0.5, 1};

TEST_F(PanelPoliciesTest, TheTourOpensLooksAtAndClosesEachPanelInTurn) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> clicks;
    };
    const Case kCases[] = {
        {"every panel", [] {},
         {"footerBtn0", "footerClose0", "footerBtn1", "footerClose1", "footerBtn2", "footerClose2",
          "footerBtn3", "footerClose3", "footerBtn4", "footerClose4"}},
        {"a hidden button is passed over", [this] { buttons[2]->setVisible(false); },
         {"footerBtn0", "footerClose0", "footerBtn1", "footerClose1", "footerBtn3", "footerClose3",
          "footerBtn4", "footerClose4"}},
        {"a panel that does not open is given up",
         [this] { buttons[1]->addClickEventListener([this](engine::Ref*) { clicks.push_back("refused"); }); },
         {"footerBtn0", "footerClose0", "refused", "footerBtn2", "footerClose2", "footerBtn3", "footerClose3",
          "footerBtn4", "footerClose4"}},
    };
    for (const auto& c : kCases) {
        // Each case needs a fresh footer, because the change made for one case would otherwise
        // still hold in the next.
        scene->removeAllChildren();
        panels.clear();
        buttons.clear();
        clicks.clear();
        makeFooter();
        // The change reaches into buttons, so it has to follow makeFooter. In the refused case the
        // new listener takes the place of the one that opens the panel, which is why footerBtn1 is
        // not among the expected clicks.
        c.change();
        Autoplayer player(listOf(autoplay::makeFooterTourPolicy(kQuickTour)));
        play(player, 0.95f);
        EXPECT_TRUE(clicks.empty()) << c.what;  // not before the tour is due
        play(player, 5.0f);  // the tour takes under 5 s
        // Only the first tour is compared. A shorter one, such as that with a hidden button, may
        // leave time for the next tour to begin, and its clicks would make the whole list longer.
        EXPECT_EQ(firstClicks(c.clicks.size()), c.clicks) << c.what;
    }
}

TEST_F(PanelPoliciesTest, ToursComeBackNowAndThenAtRandomGaps) {
    // A fixed seed makes the gaps drawn from this generator the same on each run.
    engine::Random::seed(7);
    makeFooter();
    Autoplayer player(listOf(autoplay::makeFooterTourPolicy({2, 4, 0.5, 1})));
    std::vector<double> starts;
    // Playing one step at a time gives each start its own time. Thirty seconds hold at least three
    // starts even with the longest waits: about 4, 13 and 22 s.
    while (player.now() < 30) {
        const size_t before = clicks.size();
        play(player, kStep);
        if (clicks.size() > before && clicks.back() == "footerBtn0") starts.push_back(player.now());
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GE(starts[0], 2.0);
    EXPECT_LE(starts[0], 4.1);
    // A tour takes under 5 s; the next begins 2 to 4 s after it ends.
    for (size_t i = 1; i < starts.size(); ++i) {
        // The lower bound of 6 s is the shortest wait of 2 s plus a tour of at least 4 s; the
        // upper bound of 9 s is 4 s plus 5 s.
        EXPECT_GE(starts[i] - starts[i - 1], 2.0 + 4.0) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 4.0 + 5.0) << i;
    }
}

TEST_F(PanelPoliciesTest, ATourWithoutAFooterDoesNothing) {
    Autoplayer player(listOf(autoplay::makeFooterTourPolicy(kQuickTour)));
    play(player, 5);
    // Counts actions and not clicks, since a tap that hits no button would leave clicks empty too.
    EXPECT_EQ(player.actions(), 0);
}

TEST_F(PanelPoliciesTest, ACloseLeftShowingForTenSecondsIsTapped) {
    makePopup();
    Autoplayer player(listOf(autoplay::makeDismissPolicy()));
    play(player, 9.9f);
    EXPECT_TRUE(clicks.empty());
    play(player, 0.2f);
    EXPECT_EQ(clicks, std::vector<std::string>{"rewardClose"});
    EXPECT_EQ(player.actionsBy("dismiss"), 1);
}

TEST_F(PanelPoliciesTest, TheTenSecondsStartAgainWhenTheCloseGoesAndComesBack) {
    engine::Layout* popup = makePopup();
    Autoplayer player(listOf(autoplay::makeDismissPolicy()));
    play(player, 6);
    // The close shows for 6 s, is gone for 1 s, then shows for 9.5 s. Were the two spells added
    // up, they would make 15.5 s and the tap would come too early.
    popup->setVisible(false);
    play(player, 1);
    popup->setVisible(true);
    play(player, 9.5f);
    EXPECT_TRUE(clicks.empty());
    play(player, 0.7f);
    EXPECT_EQ(clicks, std::vector<std::string>{"rewardClose"});
}

TEST_F(PanelPoliciesTest, APanelBeingWorkedInIsLeftOpen) {
    makePopup();
    autoplay::PolicyList list;
    list.push_back(autoplay::makeDismissPolicy());
    list.push_back(std::make_unique<WorkerPolicy>("rewardClaim", 3, 20));
    Autoplayer player(std::move(list));
    // At 25 s only 7 s have passed since the last claim at 18 s; the 4 s played afterwards make it
    // 11 s, beyond the limit.
    play(player, 25);
    EXPECT_EQ(clicksOf("rewardClaim"), 7);  // at 0, 3, ... 18
    EXPECT_EQ(clicksOf("rewardClose"), 0);
    play(player, 4);  // ten seconds after the last claim
    EXPECT_EQ(clicksOf("rewardClose"), 1);
}

TEST_F(PanelPoliciesTest, OnlyShownEnabledClosesAreDismissed) {
    struct Case { const char* name; void (*change)(engine::Button*); bool dismissed; };
    // A name counts when it ends in Close, with or without a number after it. The match minds
    // capitals, and Close in the middle of a name is not enough.
    const Case kCases[] = {
        {"rewardClose", [](engine::Button*) {}, true},
        {"footerClose3", [](engine::Button*) {}, true},
        {"Close", [](engine::Button*) {}, true},
        {"closeAll", [](engine::Button*) {}, false},
        {"Closed", [](engine::Button*) {}, false},
        {"clearCloseBtn", [](engine::Button*) {}, false},
        {"rewardClose", [](engine::Button* b) { b->setVisible(false); }, false},
        {"rewardClose", [](engine::Button* b) { b->setScale(0); }, false},
        {"rewardClose", [](engine::Button* b) { b->setEnabled(false); }, false},
    };
    for (const auto& c : kCases) {
        scene->removeAllChildren();
        clicks.clear();
        engine::Layout* popup = makePopup(c.name);
        c.change(static_cast<engine::Button*>(popup->getChildByName(c.name)));
        Autoplayer player(listOf(autoplay::makeDismissPolicy()));
        play(player, 10.5f);
        EXPECT_EQ(clicksOf(c.name), c.dismissed ? 1 : 0) << c.name;
    }
}

TEST_F(PanelPoliciesTest, TheOldestOfSeveralLeftOpenGoesFirst) {
    makePopup("rewardClose");
    Autoplayer player(listOf(autoplay::makeDismissPolicy()));
    play(player, 3);
    // This close appears at 3 s, so it is due at 13 s. The tap on rewardClose at about 10 s must
    // not start its wait again, or it would still be open at 13.5 s.
    button("noticeClose", {320, 900});
    play(player, 7.5f);
    EXPECT_EQ(clicks, std::vector<std::string>{"rewardClose"});
    play(player, 3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"rewardClose", "noticeClose"}));
}

}  // namespace
