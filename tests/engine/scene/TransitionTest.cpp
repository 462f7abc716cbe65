#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Visits {
    int entered = 0, exited = 0, cleaned = 0, updates = 0;
};

// A scene that counts its lifecycle calls into a table that outlives it.
class CountingScene final : public Scene {
public:
    static CountingScene* create(const std::string& name, std::map<std::string, Visits>* table) {
        auto* scene = new CountingScene();
        scene->name_ = name;
        scene->table_ = table;
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool init() override {
        Scene::init();
        scheduleUpdate();
        return true;
    }
    void onEnter() override {
        Scene::onEnter();
        (*table_)[name_].entered++;
    }
    void onExit() override {
        (*table_)[name_].exited++;
        Scene::onExit();
    }
    void cleanup() override {
        (*table_)[name_].cleaned++;
        Scene::cleanup();
    }
    void update(float) override { (*table_)[name_].updates++; }

private:
    std::string name_;
    std::map<std::string, Visits>* table_ = nullptr;
};

class TransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director->replaceScene(CountingScene::create("first", &visits));
        runFrames(1);
    }
    // Runs frames until `seconds` of frame time have passed.
    void runFor(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::map<std::string, Visits> visits;
};

// Whatever replaces whatever, and whenever: every scene that was entered is exited and cleaned
// up exactly once, unless it is the one left running; and only the running scene updates.
TEST_F(TransitionTest, EveryEnteredSceneIsExitedOnceWhenTransitionsAreCutShort) {
    struct Case {
        const char* what;
        float replaceAfter;  // seconds into a 1-second fade from "first" to "second"
        bool fadeToThird;    // the replacement is a fade too, rather than a plain change
    };
    constexpr Case kCases[] = {
        {"plain change before the fade switched", 0.2f, false},
        {"plain change after the fade switched", 0.7f, false},
        {"fade before the first fade switched", 0.2f, true},
        {"fade after the first fade switched", 0.7f, true},
        {"plain change after the fade ended", 1.5f, false},
        {"fade after the fade ended", 1.5f, true},
    };
    for (const auto& c : kCases) {
        director->replaceScene(CountingScene::create("first", &visits));
        runFrames(1);
        visits.clear();

        director->replaceScene(TransitionFade::create(1, CountingScene::create("second", &visits)));
        runFor(c.replaceAfter);
        auto* third = CountingScene::create("third", &visits);
        director->replaceScene(c.fadeToThird ? static_cast<Scene*>(TransitionFade::create(1, third)) : third);
        runFor(3);
        ASSERT_EQ(director->getRunningScene(), third) << c.what;

        // "first" entered before the counts began; "second" may never have been entered.
        EXPECT_EQ(visits["first"].entered, 0) << c.what;
        EXPECT_EQ(visits["first"].exited, 1) << c.what;
        EXPECT_EQ(visits["first"].cleaned, 1) << c.what;
        EXPECT_LE(visits["second"].entered, 1) << c.what;
        EXPECT_EQ(visits["second"].exited, visits["second"].entered) << c.what;
        EXPECT_EQ(visits["second"].cleaned, 1) << c.what;
        EXPECT_EQ(visits["third"].entered, 1) << c.what;
        EXPECT_EQ(visits["third"].exited, 0) << c.what;

        // Nothing but the running scene goes on updating.
        const int firstUpdates = visits["first"].updates, secondUpdates = visits["second"].updates;
        const int thirdUpdates = visits["third"].updates;
        runFrames(10);
        EXPECT_EQ(visits["first"].updates, firstUpdates) << c.what;
        EXPECT_EQ(visits["second"].updates, secondUpdates) << c.what;
        EXPECT_EQ(visits["third"].updates, thirdUpdates + 10) << c.what;
    }
}

TEST_F(TransitionTest, AFadeRunToItsEndHandsOverOnce) {
    visits.clear();
    director->replaceScene(TransitionFade::create(1, CountingScene::create("second", &visits)));
    runFor(2);
    EXPECT_EQ(visits["first"].exited, 1);
    EXPECT_EQ(visits["first"].cleaned, 1);
    EXPECT_EQ(visits["second"].entered, 1);
    EXPECT_EQ(visits["second"].exited, 0);
    EXPECT_EQ(visits["second"].cleaned, 0);
    EXPECT_NE(dynamic_cast<CountingScene*>(director->getRunningScene()), nullptr);
}

}  // namespace
