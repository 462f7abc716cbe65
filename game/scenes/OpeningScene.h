// OpeningScene: the opening story, in one of its two parts.
//
// The first opening (towers 0 to 7): a title page whose four lines appear one after another, a
// tap showing them all at once and the next tap starting the story: the hero arrives at the
// school, the heroine runs up, and they talk. At its end the opening counts as watched, album
// entry 0 is unlocked, and the tower map follows.
//
// The second-part opening (after the ending, towers 8 and up): the heroine finds a chest, the
// Prefect Council climbs out of it and raises four new towers. At its end the ending counts as
// watched, the hero stands at the seventh tower, the "1.5" logo pops in, and a tap goes on to the
// tower map.
//
// Sections: making one · taps · what tests read.
//
// Both start behind a black cover that clears after a second; taps do nothing while the screen
// fades. Leaving the scene stops every sound.
#pragma once

#include <string>
#include <vector>

#include <vector>

#include "engine/scene/Scene.h"

class Game;
class SkitLayer;
class SmartButton;
namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

class OpeningScene : public engine::Scene {
public:
    static constexpr char kOpeningMusic[] = "sounds/BGM/NSC-SC-9806.mp3";
    static constexpr char kChime[] = "sounds/SFX/school-chime1.mp3";
    static constexpr char kSecondPartMusic[] = "sounds/BGM/NSR-473-24.mp3";
    // The black cover: it waits, then clears.
    static constexpr float kCoverWait = 1.0f;
    static constexpr float kCoverFade = 2.0f;
    // The title page's lines appear at these times after the cover has cleared, each over
    // kTitleLineFade; they count as all shown kTitleShown after it.
    static constexpr float kTitleLineStart[4] = {1.0f, 3.5f, 6.0f, 8.5f};
    static constexpr float kTitleLineFade = 1.5f;
    static constexpr float kTitleShown = 12.5f;

    enum class Phase { Cover, Title, TitleShown, ToStory, Story, Closing, Logo, Leaving };

    // --- Making one ----------------------------------------------------------------------------
    static OpeningScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::vector<std::string> requiredSheets() const override;
    // The part after the ending: the climb has passed the first eight towers.
    bool isSecondPart() const { return secondPart; }

    // --- Taps ----------------------------------------------------------------------------------
    void tapCallback(engine::Ref* sender);

    // --- What tests read -----------------------------------------------------------------------
    Phase getPhase() const { return phase; }
    SkitLayer* getSkit() const { return skit; }
    const std::vector<engine::Label*>& getTitleLines() const { return titleLines; }
    engine::Sprite* getCover() const { return cover; }
    engine::Sprite* getLogo() const { return logo; }

private:
    // Also published as "opening.phase", for whoever plays through the screen.
    void setPhase(Phase next);
    void coverCleared();
    void setupTitlePage();
    void revealTitle();
    void leaveTitle();
    void setupFirstStory();
    void finishFirstOpening();
    void setupSecondPart();
    void finishSecondPart();
    float stageFloor() const;

    Game* game = nullptr;
    bool secondPart = false;
    Phase phase = Phase::Cover;
    SmartButton* tapArea = nullptr;
    engine::Sprite* cover = nullptr;
    engine::Node* titlePage = nullptr;
    std::vector<engine::Label*> titleLines;
    SkitLayer* skit = nullptr;
    engine::Sprite* logo = nullptr;
};
