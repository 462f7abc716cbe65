// TutorialNode: the tutorial's notice box. It drops in from the top of the screen with the text of
// the step being run ("TUTOR_TEXT"[step]), changes its text with a fade while it shows, and leaves
// upwards again. The node stays at the scene's origin; its background moves, in screen units.
//
// A hide reaching step 24 ends the tutorial (the scene says how, through the end callback).
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class Game;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TutorialNode : public engine::Node {
public:
    static constexpr float kDropSeconds = 0.4f;
    static constexpr float kLeaveSeconds = 0.4f;
    static constexpr float kLeaveEaseRate = 3;
    static constexpr float kTextFadeSeconds = 0.5f;
    // Where the box comes to rest: this far below the top of the safe area.
    static constexpr float kRestBelowSafeTop = 250;

    static TutorialNode* create();
    bool setup();

    // Shows the current step's text: drops the box in, or, while it already shows, changes the
    // text. A show during a hide's way out takes the box back: the hide's end no longer hides it.
    void show();
    // The text fades out, becomes the current step's and fades in again.
    void showNext();
    // Sends the box up and out of sight (only while it shows).
    void hide();
    // The box is done with for good: it leaves its parent.
    void showCompleted();
    void nextBtnCallback(engine::Ref* sender);

    // What the tutorial's end means; called by a hide at step 24.
    void setTutorialEndCallback(std::function<void()> callback) { onTutorialEnd = std::move(callback); }

    bool isShowing() const { return showing; }
    // The step whose text is shown (or is fading in).
    int getShownStep() const { return shownStep; }
    engine::Label* getLabel() const { return label; }
    engine::Sprite* getBackground() const { return background; }

private:
    // The text of `step`, as the language has it.
    static std::string textOf(int step);

    Game* game = nullptr;
    engine::Sprite* background = nullptr;
    engine::Label* label = nullptr;
    bool showing = false;
    int shownStep = 0;
    std::function<void()> onTutorialEnd;
};
