// The fixture of the main scene's tests: the game fixture (in-memory store, manual clock, fake
// device side), the game launched as the hosts launch it, on the real sprite sheets, with the
// main scene running; helpers to write a save before the launch, run frames and touch named
// nodes with the autoplayer's finger.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/Touches.h"
#include "core/Game.h"
#include "core/GameApplication.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"

class MainSceneTest : public GameFixture {
protected:

    // A player past the tutorial and the opening, in tower 0 on floor 1, who has already taken
    // today's log-in bonus, so that no pop-up stands in front of the scene (written to the store).
    void saveFinishedPlayer() {
        save(TUTOR_FINISHED_KEY, true);
        save(TUTOR_INDEX_KEY, 25);
        save(OPENING_FINISHED_KEY, true);
        saveBonusTakenToday();
    }
    // Today (on the manual clock) is the last log-in date, and its bonus was taken.
    void saveBonusTakenToday() {
        const engine::LocalTime today = engine::Clock::get().localNow();
        save(LOGIN_DATE_KEY, std::to_string(today.year * 10000 + today.month * 100 + today.day));
        save(LOGIN_BONUS_RECEIVED_KEY, true);
    }
    template <class T>
    void save(const char* key, T value) {
        DataManager::getInstance()->saveData(key, value, true);
    }
    void save(const char* key, const std::string& value) { DataManager::getInstance()->saveData(key, value, true); }

    // Launches the game over the store as it stands and puts a main scene on stage at once, in
    // place of the splash and the scenes it leads to (the start-up flow has tests of its own).
    void launch() {
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        game = Game::getInstance();
        auto* director = engine::Director::getInstance();
        director->replaceScene(GameScene::create());
        for (int i = 0; i < 5 && !dynamic_cast<GameScene*>(director->getRunningScene()); ++i) director->mainLoop(0);
        scene = dynamic_cast<GameScene*>(director->getRunningScene());
        ASSERT_NE(scene, nullptr);
    }
    // Launches, then plays out the start-up fade so that the battle has started.
    void launchIntoBattle() {
        launch();
        runSeconds(1.1f);
        ASSERT_TRUE(game->battleStarted);
    }

    void runFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    void runSeconds(float seconds, float dt = 1.0f / 60) { runFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

    // The running scene (a new main scene after a scene change).
    GameScene* runningMainScene() const {
        return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    }

    // Touches as the autoplayer makes them: a tap on the shown, enabled node of that name
    // (false, and nothing touched, when none shows), or on a point of the screen.
    static bool tapNode(const std::string& name) { return autoplay::tapNode(name); }
    static void tapAt(engine::Vec2 point) { autoplay::tapPoint(point); }

    GameApplication app;
    Game* game = nullptr;
    GameScene* scene = nullptr;
};

// A main scene test whose cases set the device's language: each case starts from fresh sheets (the
// language sheets of an earlier case must not stand in for this one's) and leaves the device in
// English.
class LanguageScreensTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        engine::SpriteFrameCache::resetInstance();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }
};
