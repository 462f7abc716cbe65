// StoryScene: one of the 42 stories, played over the main scene. The next boss's story (number
// -1: the story of the saved boss count) or an album replay (the album's entry number; the
// tutorial's two bosses use replays 54 and 55). The hero walks in, the lines follow tap by tap
// with their staging (StoryTables.h), and the end carries out what the defeat of the boss brings:
// the boss joins as a party character and an album entry, the climb moves on to the next boss or
// tower, and after the last boss of all the ending pictures run. A replay changes nothing.
//
// Sections: making one · the steps of a story · the extra set-up of single stories · the end ·
// taps · what the host and tests read.
//
// The story lowers the music while it plays and puts it back when it ends, without ever writing
// the player's saved music volume. Everything a story's end changes is saved in one transaction.
#pragma once

#include <string>
#include <vector>

#include "scenes/SkitLayer.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Animation;
class Ref;
class Sprite;
}  // namespace engine

class StoryScene : public SkitLayer {
public:
    // The music of every story.
    static constexpr char kStoryMusic[] = "sounds/BGM/NSR-473-24.mp3";
    // How far the music is lowered while a story plays.
    static constexpr float kMusicLowered = 0.7f;
    // The hero's walk-in.
    static constexpr float kWalkInSeconds = 2.0f;
    static constexpr float kWalkInDistance = 250;

    // --- Making one ----------------------------------------------------------------------------
    // Null when `number` names no story: -1 with a saved boss count outside 1..40, or a replay
    // number outside 1..36 and 50..55.
    static StoryScene* create(GameScene* scene, int number);
    // The sheets story `story` draws from, for a scene that starts with it.
    static std::vector<std::string> sheetsFor(int story);
    bool setup(GameScene* scene, int number);

    // --- The steps of a story ------------------------------------------------------------------
    void getSpeaker();
    void setupScene();
    void setupAnimation();
    void beginStory();
    void heroStand();
    void playStory() { playLine(); }

    // --- The extra set-up of single stories ----------------------------------------------------
    void setupScene01();
    void setupScene13();
    void setupScene15();
    void setupScene30();
    void setupScene31();
    void setupScene35();
    void setupScene38();
    void setupScene40();
    void setupSceneSp();

    // --- The end -------------------------------------------------------------------------------
    // A replay fades out and hands back to the main scene; a tutorial story and a boss story
    // apply their progress and move on to the next scene.
    void storyEnd();

    // --- Taps ----------------------------------------------------------------------------------
    void skipCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);

    // --- What the host and tests read ----------------------------------------------------------
    int getStoryNumber() const { return story; }
    bool isReplay() const { return replay; }
    bool isTowerCleared() const { return towerCleared; }
    SmartButton* getCloseButton() const { return closeButton; }
    SmartButton* getTapArea() const { return tapArea; }
    engine::Sprite* getFadeOverlay() const { return fadeOverlay; }
    engine::Sprite* getBackdrop() const { return backdrop; }
    // The music volume the story found and gives back.
    float getMusicVolume() const { return musicVolume; }

    void onExit() override;

private:
    void endReplay();
    void endTutorialStory();
    void endBossStory();
    void playEndingPictures();
    // Gives the player's music volume back (once).
    void restoreMusic();
    void leaveTo(int exit);

    Game* game = nullptr;
    GameScene* scene = nullptr;
    int story = 0;
    bool replay = false;
    bool towerCleared = false;
    bool finalTower = false;
    bool heroineWalksIn = false;
    bool musicRestored = false;
    float musicVolume = 1;

    engine::Sprite* background = nullptr;
    SmartButton* tapArea = nullptr;
    engine::Sprite* backdrop = nullptr;
    SmartButton* closeButton = nullptr;
    engine::Sprite* fadeOverlay = nullptr;
    engine::RefPtr<engine::Animation> heroWalk;
    engine::RefPtr<engine::Animation> heroineWalk;
};
