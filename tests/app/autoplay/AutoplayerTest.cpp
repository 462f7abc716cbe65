/*
 * Drives the autoplayer with scripted policies and checks when it acts, whom it asks and what it
 * reports. Each script returns an action or nothing, while the policy records the times it was
 * asked and the actions it was told of. A touch listener records the director's frame number at
 * each press and lift, so timing is checked in whole frames. Most expected numbers follow from the
 * 0.2 s spacing between actions and the frame length a test picks.
 */
#include "app/autoplay/Autoplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AutoplayFixture.h"
#include "app/autoplay/Policies.h"
#include "engine/platform/HostHooks.h"

using autoplay::AutoplayAction;
using autoplay::AutoplayPolicy;
using autoplay::AutoplayTurn;
using autoplay::Autoplayer;
using autoplay::PolicyList;

namespace {

// A policy that answers what its script says, and writes down when it was asked and told.
class ScriptedPolicy final : public AutoplayPolicy {
public:
    using Script = std::function<std::optional<AutoplayAction>(const AutoplayTurn&)>;
    ScriptedPolicy(std::string name, Script script) : name_(std::move(name)), script(std::move(script)) {}
    std::string_view name() const override { return name_; }
    void watch(const AutoplayTurn& turn) override { watched.push_back(turn.now); }
    // The time is noted before the script runs, so asked also counts the turns on which the script
    // gives nothing.
    std::optional<AutoplayAction> next(const AutoplayTurn& turn) override {
        asked.push_back(turn.now);
        return script(turn);
    }
    void noticeAction(const AutoplayTurn&, const AutoplayAction&, bool mine) override { told.push_back(mine); }

    std::string name_;
    Script script;
    std::vector<double> watched, asked;
    std::vector<bool> told;
};

class AutoplayerTest : public AutoplayTest {
protected:
    // The listener has a fixed priority rather than a node, so it needs nothing in the scene under
    // the points tapped.
    void SetUp() override {
        AutoplayTest::SetUp();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            began.push_back(director->getTotalFrames());
            ids.push_back(t->getId());
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ended.push_back(director->getTotalFrames()); };
        touches()->addEventListenerWithFixedPriority(listener, 1);
    }
    // The list owns the policy and the returned pointer only observes it. Moving the list into the
    // player leaves the policy at the same address, so a test can read its records while the
    // player lives.
    ScriptedPolicy* add(PolicyList& list, std::string name, ScriptedPolicy::Script script) {
        auto policy = std::make_unique<ScriptedPolicy>(std::move(name), std::move(script));
        ScriptedPolicy* raw = policy.get();
        list.push_back(std::move(policy));
        return raw;
    }
    static ScriptedPolicy::Script always(AutoplayAction action) {
        return [action](const AutoplayTurn&) { return action; };
    }
    static ScriptedPolicy::Script never() {
        return [](const AutoplayTurn&) { return std::optional<AutoplayAction>(); };
    }

    std::vector<long> began, ended;
    std::vector<int> ids;
};

TEST_F(AutoplayerTest, ActionsStartNoMoreOftenThanEveryFifthOfASecondAtAnyFrameRate) {
    struct Case { float dt; int frames; std::vector<long> began; };
    // Each row follows from 0.2 s divided by the frame length: 12 frames at 1/60, 6 at 1/30, 4 at
    // 0.05. At 0.5 s a frame is longer than the spacing, so each frame acts once and the missed
    // time is not made up.
    const Case kCases[] = {
        {1.0f / 60, 50, {0, 12, 24, 36, 48}},
        {1.0f / 30, 25, {0, 6, 12, 18, 24}},
        {0.05f, 10, {0, 4, 8}},
        {0.5f, 3, {0, 1, 2}},  // slow frames: one action a frame, never two
    };
    for (const auto& c : kCases) {
        began.clear();
        PolicyList list;
        add(list, "tapper", always(AutoplayAction::tap({10, 10})));
        Autoplayer player(std::move(list));
        // The director's count runs on from one case to the next, so each case subtracts the frame
        // it started at.
        const long first = director->getTotalFrames();
        for (int i = 0; i < c.frames; ++i) {
            player.frame(c.dt);
            director->mainLoop(c.dt);
        }
        for (long& b : began) b -= first;
        EXPECT_EQ(began, c.began) << "dt " << c.dt;
        EXPECT_EQ(player.actions(), static_cast<long>(c.began.size()));
    }
    // ids is not cleared between cases, so this covers the touches of all four.
    for (int id : ids) EXPECT_EQ(id, autoplay::Finger::kTouchId);
}

TEST_F(AutoplayerTest, AGestureInProgressHoldsBackTheNextAction) {
    PolicyList list;
    auto* holder = add(list, "holder", always(AutoplayAction::hold({10, 10}, 0.5f)));
    Autoplayer player(std::move(list));
    // Ten frames of 0.125 s. The half-second hold spans four of them, so presses fall on frames 0,
    // 4 and 8, and the third is still down when play stops after frame 9.
    play(player, 1.25f, 0.125f);
    // Held from 0.125 to 0.625 (4 frames), the next lands on the frame it lifts.
    EXPECT_EQ(began, (std::vector<long>{0, 4, 8}));
    EXPECT_EQ(ended, (std::vector<long>{4, 8}));
    // Nobody is asked while the finger is down.
    EXPECT_EQ(holder->asked.size(), 3u);
    EXPECT_TRUE(player.finger().isDown());
}

TEST_F(AutoplayerTest, TheFirstPolicyThatAnswersActsAndEveryoneHearsOfIt) {
    int turn = 0;
    PolicyList list;
    auto* first = add(list, "first", [&turn](const AutoplayTurn&) -> std::optional<AutoplayAction> {
        // Answers every other turn.
        if (turn++ % 2) return std::nullopt;
        return AutoplayAction::tap({10, 10});
    });
    auto* second = add(list, "second", always(AutoplayAction::tap({20, 20})));
    auto* third = add(list, "third", always(AutoplayAction::tap({30, 30})));
    Autoplayer player(std::move(list));
    // Ten frames of 0.1 s with two frames between actions make five turns, shared three to two.
    play(player, 1.0f, 0.1f);  // turns at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(player.actionsBy("first"), 3);
    EXPECT_EQ(player.actionsBy("second"), 2);
    EXPECT_EQ(player.actionsBy("third"), 0);
    EXPECT_EQ(player.actions(), 5);
    // The second always answers when the first does not, so the question never reaches the third.
    EXPECT_TRUE(third->asked.empty());
    // Every policy watches every turn, whether asked or not, and hears of every action.
    EXPECT_EQ(third->watched.size(), 5u);
    EXPECT_EQ(first->told, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(second->told, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(third->told.size(), 5u);
}

// A wait holds the turn like a gesture but is not counted as an action, neither for its policy nor
// in the total.
TEST_F(AutoplayerTest, AWaitTouchesNothingAndKeepsEveryPolicyBackForItsTime) {
    bool waited = false;
    PolicyList list;
    add(list, "waiter", [&waited](const AutoplayTurn&) -> std::optional<AutoplayAction> {
        // Only the first ask gives a wait; later ones give nothing, which lets the turn fall
        // through to the tapper.
        if (waited) return std::nullopt;
        waited = true;
        return AutoplayAction::wait(1);
    });
    auto* tapper = add(list, "tapper", always(AutoplayAction::tap({10, 10})));
    Autoplayer player(std::move(list));
    play(player, 1.5f, 0.125f);
    // The wait starts on the first frame and ends a second later; taps follow every 0.25 s.
    EXPECT_EQ(began, (std::vector<long>{8, 10}));
    EXPECT_DOUBLE_EQ(tapper->asked.front(), 1.125);
    EXPECT_EQ(player.actionsBy("waiter"), 0);
    EXPECT_EQ(player.actions(), 2);
}

TEST_F(AutoplayerTest, TheSummaryCountsEachPolicyInItsOrder) {
    PolicyList list;
    add(list, "boss", never());
    add(list, "summon", always(AutoplayAction::tap({10, 10})));
    Autoplayer player(std::move(list));
    // Five frames of 0.1 s give turns at 0.1, 0.3 and 0.5, hence three actions. The policy that
    // never acts is still listed, with 0.
    play(player, 0.5f, 0.1f);
    const engine::SummaryMembers summary = player.summary();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].first, "autoplay");
    EXPECT_EQ(summary[0].second, R"({"actions":3,"byPolicy":{"boss":0,"summon":3}})");
}

TEST_F(AutoplayerTest, InstalledItIsTheHostsAutoplayerAndJoinsTheSummary) {
    // Providers left by earlier code would add members and break the count of one below.
    engine::clearSummaryProviders();
    int gameTaps = 0;
    engine::setAutoplayer([&gameTaps](float) { ++gameTaps; });  // what the game may have set
    PolicyList list;
    add(list, "summon", always(AutoplayAction::tap({10, 10})));
    autoplay::install(std::make_shared<Autoplayer>(std::move(list)));
    // Calls the installed hook directly, without the director. Thirteen frames at 1/60 reach
    // frames 0 and 12, so two actions are counted.
    for (int i = 0; i < 13; ++i) engine::getAutoplayer()(1.0f / 60);
    // The earlier hook was replaced, not chained: it is not called once.
    EXPECT_EQ(gameTaps, 0);
    engine::SummaryMembers summary = engine::collectSummary();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].second, R"({"actions":2,"byPolicy":{"summon":2}})");
    autoplay::uninstall();
    EXPECT_FALSE(engine::getAutoplayer());
    EXPECT_TRUE(engine::collectSummary().empty());
}

// The order is behaviour, since the first policy to answer takes the turn: one placed earlier can
// keep all later ones from acting. Adding, removing or moving a policy means changing this list
// too.
TEST_F(AutoplayerTest, TheGamesListHasEveryPolicyOnceInPriorityOrder) {
    std::vector<std::string> names;
    for (const auto& policy : autoplay::makePolicies()) names.emplace_back(policy->name());
    EXPECT_EQ(names, (std::vector<std::string>{"loginBonus", "trade", "towerPanels", "dismiss", "video",
                                               "crossPromotion", "language", "title", "skit", "map", "boss", "chest",
                                               "achievements", "quests", "tutorial", "reset", "share", "gacha",
                                               "shopVideo", "album", "footerTour", "topFloor", "buying", "summon"}));
}

}  // namespace
