// The fixture of the tutorial's tests: the main scene fixture, with a save at a tutorial step,
// the saved step as the store holds it, runs until something holds, taps in the battle's hero
// band, and where a named node shows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/Screen.h"
#include "battle/Battlefield.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "support/MainSceneFixture.h"

class TutorialFixture : public MainSceneTest {
protected:
    // A player in the tutorial at the saved step (none: a new player), with coins to spend, and
    // today's log-in bonus taken so that nothing but the tutorial stands in front of the scene.
    void saveTutorialPlayer(std::optional<int> step, const char* coins = "100000000") {
        if (step) save(TUTOR_INDEX_KEY, *step);
        save(OPENING_FINISHED_KEY, true);
        save(CURR_COIN_KEY, std::string(coins));
        saveBonusTakenToday();
    }
    int savedInt(const char* key) const { return DataManager::getInstance()->loadData(key, -1, true); }

    // Runs frames until `done` holds or `seconds` have passed; whether it came to hold.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }
    // A tap in the hero band of the page in view.
    void tapHeroBand() {
        GameScene* main = runningMainScene();
        if (!main) return;
        const int page = std::max(0, main->getPageView()->getCurrentPageIndex());
        tapAt(main->getBattlefield()->convertToWorldSpace(
            {Game::SCREEN_SAFE_WIDTH * static_cast<float>(page) + Game::SCREEN_SAFE_WIDTH / 2, 70}));
    }
    // Where the named node shows on the screen, or nothing.
    static std::optional<engine::Rect> shownRect(const std::string& name) {
        const autoplay::Screen screen = autoplay::Screen::look();
        const autoplay::Screen::Shown* shown = screen.find(name);
        if (!shown) return std::nullopt;
        return shown->rect;
    }
    // The pointer's place: its centre, in the scene.
    engine::Vec2 pointerCentre() const { return runningMainScene()->getTutorPointer()->getPosition(); }
    bool pointerShows() const {
        GameScene* main = runningMainScene();
        return main && main->isTutorPointerVisible();
    }
};
