// The fixture of the start-up flow's and the skits' tests: the main scene's fixture, but the
// game starts as the hosts start it (the splash first, then wherever the save leads) on an
// English device; helpers to run until a scene is on stage, to tap through a skit while
// recording every line it shows, and to write and restore cloud copies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "scenes/SceneLog.h"
#include "scenes/SkitLayer.h"
#include "support/MainSceneFixture.h"

class FlowTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        engine::Application::setDeviceLocale("en", "US");
        clearEnteredScenes();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Application::setDeviceLocale("en", "US");
    }

    // A device set to `language` in `country` (the country comes from the device side).
    void useDevice(const std::string& language, const std::string& country) {
        engine::Application::setDeviceLocale(language, country);
        bridge->countryCode = country;
    }

    // As when the process ends and starts again: the running scene goes first (its exit still
    // reads the game it was built over), then every game singleton; the store, the clock and the
    // device side stay.
    void restartProcess() {
        engine::Director::resetInstance();
        engine::AutoreleasePool::current().clear();
        restartGame();
    }

    // Launches the game as the hosts do: the splash is the first scene.
    void start() {
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        game = Game::getInstance();
        runFrames(1);
    }

    // The scene on stage, or the one a transition is bringing in.
    static engine::Scene* shownScene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getIncomingScene();
        return running;
    }
    static std::string shownName() {
        engine::Scene* scene = shownScene();
        return scene ? scene->getName() : "";
    }
    // Runs frames until a scene of class T runs on its own (no transition over it); null when
    // none came within `seconds`.
    template <class T>
    T* runUntil(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i <= frames; ++i) {
            if (auto* scene = dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene())) return scene;
            runFrames(1);
        }
        return nullptr;
    }

    // What a skit showed, one entry per line as it appeared: its text and whether the bubble
    // stood over the figure of the line's speaker.
    struct Shown {
        std::string text;
        bool overSpeaker = false;
    };
    // True when the bubble's anchor (its bottom middle) stands over `figure`: within the
    // figure's width, and between its middle and a little above its head, or one bubble higher
    // (a second bubble stacked over the first).
    static bool bubbleOver(const engine::Node* bubble, const engine::Node* figure) {
        if (!bubble || !figure) return false;
        const engine::Vec2 b = bubble->getPosition(), f = figure->getPosition();
        const engine::Size size = figure->getContentSize();
        const float stacked = bubble->getContentSize().height + 8;
        return std::abs(b.x - f.x) <= size.width / 2 + 1 && b.y >= f.y - 1 && b.y <= f.y + size.height + stacked;
    }
    // Records, once per frame, the bubbles' texts that appeared since the last look.
    class SkitWatcher {
    public:
        explicit SkitWatcher(SkitLayer* skit) : skit_(skit) {}
        void look() {
            lookAt(skit_->getBubble(), skit_->getBubbleLabel(), mainText_);
            lookAt(skit_->getSecondBubble(), skit_->getSecondBubbleLabel(), secondText_);
            lookAt(skit_->getTempBubble(), skit_->getTempLabel(), tempText_);
        }
        std::vector<Shown> shown;

    private:
        void lookAt(engine::Sprite* bubble, engine::Label* label, std::string& last) {
            if (!bubble || !label || !bubble->isVisible()) return;
            const std::string& text = label->getString();
            if (text.empty() || text == last) return;
            last = text;
            // The line a bubble shows is found by its text among the skit's lines.
            int line = -1;
            for (int i = 0; i < skit_->getLineCount() && line < 0; ++i)
                if (skit_->lineText(i) == text) line = i;
            const int code = skit_->speakerCode(line);
            const engine::Node* figure = skit_->speakerFigure(code);
            shown.push_back({text, bubbleOver(bubble, figure)});
        }
        SkitLayer* skit_;
        std::string mainText_, secondText_, tempText_;
    };
};
