// ReviewNode: the one-time review request, early in the first tower. It asks whether the player
// enjoys the game; a yes leads on to the store's review page, a no to a mail to the game's
// support. Three sub-pop-ups (0 the question, 1 rate, 2 mail), each popping in from scale 0.
//
// Named nodes: "reviewYes0".."reviewYes2", "reviewNo0".."reviewNo2" (the buttons of each
// sub-pop-up). Taps that arrive while a sub-pop-up is changing are ignored. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class Game;
namespace engine {
class Ref;
}

class ReviewNode : public engine::Node {
public:
    static constexpr int kSubPopups = 3;
    enum SubPopup { MAIN = 0, RATE = 1, MAIL = 2 };

    static ReviewNode* create();
    bool setup();

    // Pops sub-pop-up `type` in; any other value does nothing.
    void show(int type);
    void yesBtnCallback(engine::Ref* sender);
    void noBtnCallback(engine::Ref* sender);
    void showEmail();
    void blockCallback(engine::Ref*) {}

    engine::Node* getSubPopup(int type) const { return type >= 0 && type < kSubPopups ? popups[type] : nullptr; }
    bool isBusy() const { return busy; }

private:
    void setupMainNode();
    void setupRateNode();
    void setupMailNode();
    engine::Node* makeSubPopup(int type, const char* yesButton, const char* noButton);
    // After `seconds`, `then` runs and taps are taken again.
    void settleAfter(float seconds, std::function<void()> then);

    Game* game = nullptr;
    engine::Node* popups[kSubPopups] = {};
    bool busy = false;
};
