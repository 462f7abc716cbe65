// The engine fixture with a few picture frames and a finger: widget tests press, drag and lift
// touches through the director's dispatcher, as the hosts do.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/TestFrames.h"

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::resetInstance();
        addTestFrame("btn_normal.png", 100, 60, 200, 200, 200);
        addTestFrame("btn_pressed.png", 100, 60, 120, 120, 120);
        addTestFrame("btn_disabled.png", 100, 60, 60, 60, 60);
        addTestFrame("btn_wide.png", 180, 40);
        addTestFrame("none.png", 1, 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::SpriteFrameCache::resetInstance();
    }

    engine::EventDispatcher* touches() const { return director->getEventDispatcher(); }
    bool press(engine::Vec2 p, int id = 0) { return touches()->dispatchTouchBegan(id, p); }
    void move(engine::Vec2 p, int id = 0) { touches()->dispatchTouchMoved(id, p); }
    void release(engine::Vec2 p, int id = 0) { touches()->dispatchTouchEnded(id, p); }
    bool tap(engine::Vec2 p, int id = 0) {
        bool claimed = press(p, id);
        release(p, id);
        return claimed;
    }
    // A finger drawn from `from` by `by` in `steps` moves, one frame of `dt` apart.
    void drag(engine::Vec2 from, engine::Vec2 by, int steps, float dt = 1.0f / 60, int id = 0) {
        press(from, id);
        for (int i = 1; i <= steps; ++i) {
            runFrames(1, dt);
            move(from + by * (static_cast<float>(i) / static_cast<float>(steps)), id);
        }
        release(from + by, id);
    }
};
