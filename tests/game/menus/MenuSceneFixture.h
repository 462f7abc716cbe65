// The menus' tests on the real main scene: opening a footer panel by its button, dragging its
// list with a finger until a row's button is inside it, tapping and holding buttons, and
// reading what labels, buttons and the facts board show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/autoplay/Screen.h"
#include "app/autoplay/Touches.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "support/MainSceneFixture.h"
#include "ui/SmartButton.h"

class MenuSceneTest : public MainSceneTest {
protected:
    engine::Node* node(const std::string& name) const {
        return engine::Director::getInstance()->getRunningScene()->findDescendantByName(name);
    }
    std::string text(const std::string& labelName) const {
        auto* label = dynamic_cast<engine::Label*>(node(labelName));
        return label ? label->getString() : "<no label " + labelName + ">";
    }
    std::string picture(const std::string& buttonName) const {
        auto* button = dynamic_cast<engine::Button*>(node(buttonName));
        return button ? button->getNormalTextureName() : "<no button " + buttonName + ">";
    }
    bool shown(const std::string& name) const {
        engine::Node* n = node(name);
        return n && n->isVisibleInTree();
    }
    static engine::Facts& facts() { return engine::Facts::get(); }

    // Opens footer panel `index` by its button and waits for the slide.
    void openPanel(int index) {
        ASSERT_TRUE(tapNode("footerBtn" + std::to_string(index)));
        runSeconds(0.4f);
        ASSERT_TRUE(scene->isMenuPanelOpen(index));
    }
    void closePanel(int index) {
        ASSERT_TRUE(tapNode("footerClose" + std::to_string(index)));
        runSeconds(0.4f);
    }

    // The world centre of a node's whole rectangle (shown or not).
    static engine::Vec2 worldCentre(const engine::Node* n) {
        const engine::Size size = n->getContentSize();
        return n->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Drags `list` with the autoplayer's finger, slowly so that it does not carry on, until the
    // centre of `target` is well inside it.
    void bringIntoView(engine::ScrollView* list, const engine::Node* target) {
        const engine::Size size = list->getContentSize();
        const engine::Vec2 middle = worldCentre(list);
        for (int attempt = 0; attempt < 30; ++attempt) {
            const float dy = middle.y - worldCentre(target).y;
            if (std::fabs(dy) < size.height / 2 - 60) return;
            const float step = std::clamp(dy, -180.0f, 180.0f);
            const engine::Vec2 from = middle - engine::Vec2(size.width / 2 - 30, step / 2);
            autoplay::swipe(from, from + engine::Vec2(0, step), 2.0f);
            runSeconds(0.3f);
        }
    }
    // Taps a button of the list of panel `index` after bringing it into view.
    bool tapInList(int index, const std::string& name) {
        engine::Node* target = node(name);
        if (!target) return false;
        bringIntoView(scene->getMenuList(index), target);
        return tapNode(name);
    }
    // Holds the autoplayer's finger on a shown node for `seconds`, then lifts it.
    void hold(const std::string& name, float seconds) {
        const autoplay::Screen screen = autoplay::Screen::look();
        const autoplay::Screen::Shown* target = screen.findTappable(name);
        ASSERT_NE(target, nullptr) << name;
        autoplay::holdPoint(autoplay::Screen::centre(*target), seconds);
    }
    int countCalls(const std::string& call) const {
        return static_cast<int>(std::count(calls().begin(), calls().end(), call));
    }

    static constexpr char kBuySound[] = "AudioManager::playSfx(sounds/SFX/NSE-S321-0607.mp3)";
    static constexpr char kSkillSound[] = "AudioManager::playSfx(sounds/SFX/NSE-S421-106.mp3)";
};
