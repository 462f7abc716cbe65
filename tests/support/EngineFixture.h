// The fixture every engine test shares: a fresh director with an empty running scene, and a
// drained autorelease pool afterwards, so no case sees another's nodes.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        engine::drainMainThreadQueue();
        engine::Director::resetInstance();
        engine::AutoreleasePool::current().clear();
    }
    // Runs `frames` frames of `dt` seconds each.
    void runFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) director->mainLoop(dt);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};
