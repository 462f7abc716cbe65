// Small scenes for the autoplayer, made of engine nodes named as the main screen names its own:
// buttons that count their clicks, labels with counts, and a battle of pages whose battlefield
// writes down where each touch landed in its own space. Frames run as the hosts run them: the
// autoplayer's turn first, then the director's frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "support/WidgetFixture.h"

class AutoplayTest : public WidgetTest {
protected:
    static constexpr float kStep = 1.0f / 60;
    // The battle view: five pages of 640 × 300 with their bottom left at (0, 600).
    static constexpr float kPageWidth = 640, kViewHeight = 300, kViewY = 600;

    void SetUp() override {
        WidgetTest::SetUp();
        addTestFrame("alert.png", 40, 40);
    }

    // A 100 × 60 button centred on `at` (btn_normal.png), counting its clicks under its name.
    engine::Button* button(const std::string& name, engine::Vec2 at, engine::Node* parent = nullptr) {
        auto* b = engine::Button::create("btn_normal.png", "", "", engine::Widget::TextureResType::Plist);
        b->setName(name);
        b->setPosition(at);
        b->addClickEventListener([this, name](engine::Ref*) { clicks.push_back(name); });
        (parent ? parent : scene)->addChild(b);
        return b;
    }
    engine::Text* label(const std::string& name, const std::string& text, engine::Vec2 at) {
        auto* t = engine::Text::create(text, "Thonburi", 24);
        t->setName(name);
        t->setPosition(at);
        scene->addChild(t);
        return t;
    }

    // The battle view with its battlefield; touches on the battlefield are kept in its space.
    void makeBattle(int pages = 5) {
        view = engine::PageView::create();
        view->setName("battleView");
        view->setContentSize({kPageWidth, kViewHeight});
        view->setPosition(0, kViewY);
        for (int i = 0; i < pages; ++i) view->addPage(engine::Layout::create());
        scene->addChild(view);
        field = engine::Node::create();
        field->setName("battlefield");
        field->setContentSize({kPageWidth, kViewHeight});
        view->addChild(field);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            fieldTouches.push_back(field->convertToNodeSpace(touch->getLocation()));
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, field);
    }
    // A node of the battle's content placed on page `page` at (x, y) of that page.
    engine::Sprite* onPage(const std::string& name, int page, float x, float y) {
        auto* s = engine::Sprite::createWithSpriteFrameName("alert.png");
        s->setName(name);
        s->setPosition(kPageWidth * static_cast<float>(page) + x, y);
        view->addChild(s, 11000);
        return s;
    }

    // Frames of the host: the autoplayer's turn, then the frame.
    void play(autoplay::Autoplayer& player, float seconds, float dt = kStep) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            player.frame(dt);
            director->mainLoop(dt);
        }
    }
    static autoplay::PolicyList listOf(std::unique_ptr<autoplay::AutoplayPolicy> policy) {
        autoplay::PolicyList list;
        list.push_back(std::move(policy));
        return list;
    }
    int clicksOf(const std::string& name) const {
        int n = 0;
        for (const auto& c : clicks) n += c == name;
        return n;
    }

    std::vector<std::string> clicks;
    engine::PageView* view = nullptr;
    engine::Node* field = nullptr;
    std::vector<engine::Vec2> fieldTouches;
};
