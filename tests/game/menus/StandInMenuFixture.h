// The menus hosted by the recording stand-in instead of the main scene: a plain running scene
// on the real sheets, a started game past the tutorial, and helpers to add the skill bar or a
// menu on a list of its own and to tap its buttons. For the labels' tables and for what the
// menus ask of their host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Game.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuHost.h"
#include "scenes/SplashScene.h"
#include "support/GameFixture.h"

class StandInMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = Game::getInstance();
        game->initInstance();
        game->tutorFinished = true;
        game->tutorIndex = 25;
        SplashScene::loadSheets();
        stage = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(stage);
        engine::Director::getInstance()->mainLoop(0);
    }

    // A list of a footer panel's size in the middle of the screen, for a menu to fill.
    engine::ScrollView* addList() {
        auto* list = engine::ScrollView::create();
        list->setDirection(engine::ScrollView::Direction::Vertical);
        list->setContentSize({Game::SCREEN_SIZE.width, 450});
        list->setAnchorPoint({0.5f, 0});
        list->setPosition(Game::SCREEN_CENTER.x, 210);
        stage->addChild(list, 10);
        return list;
    }
    engine::Node* node(const std::string& name) const { return stage->findDescendantByName(name); }
    std::string text(const std::string& labelName) const {
        auto* label = dynamic_cast<engine::Label*>(node(labelName));
        return label ? label->getString() : "<no label " + labelName + ">";
    }
    // Taps the centre of a named node, as a finger lands and lifts.
    bool tapNode(const std::string& name) {
        engine::Node* target = node(name);
        if (!target) return false;
        const engine::Size size = target->getContentSize();
        const engine::Vec2 at = target->convertToWorldSpace({size.width / 2, size.height / 2});
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(kTouchId, at);
        dispatcher->dispatchTouchEnded(kTouchId, at);
        return true;
    }
    void runFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
    }

    static constexpr int kTouchId = 43;
    Game* game = nullptr;
    engine::Scene* stage = nullptr;
    RecordingMenuHost host;
};
