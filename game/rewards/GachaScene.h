// GachaScene: the prize machine's room, shown in place of the battle by the gacha button. The
// hero walks in from the left and stops before the machine; on the first visit the machine's
// keeper talks the hero through it (13 lines, 2.5 s each, a tap anywhere shows the next at
// once) and then opens the machine's pop-up; on later visits she only greets. Once the hero
// stands (and the first talk was heard), a tap on the machine opens the pop-up (GachaNode). The
// first turn after each entry walks the hero up to the machine; the turns after it start there.
//
// The page lies above its origin, which the main scene puts at the top of the skill bar: the
// bottom middle of the room.
//
// Names: the machine "gachaMachine", the talk's full-screen skip "gachaSkip" (shown only while
// the first talk plays), the bubble "gachaBubble" and its text "gachaLine".
#pragma once

#include "engine/scene/Node.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Animation;
class Label;
class Sprite;
}  // namespace engine

class GachaScene : public engine::Node {
public:
    // The keeper (1) or the hero (0) says each line of the first talk.
    static constexpr int kFirstStoryLines = 13;
    static constexpr int GACHA_FIRST_STORY[kFirstStoryLines] = {1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0};
    static constexpr float kLineSeconds = 2.5f;

    static GachaScene* create(GameScene* scene);
    bool setup(GameScene* scene);
    void setupScene();
    ~GachaScene() override;

    // The page is switched to: the hero walks in again, the talk (or the greeting) follows.
    void enterGachaScene();
    void playFirstStory();
    void firstStoryEnd();
    void playStory();
    void storyEnd();
    void heroStand();
    // A turn was asked for: the hero walks up to the machine unless already there, then the
    // machine's animation runs.
    void playGacha();
    void walkToMachine();
    void heroWalkFront();
    void arriveMachine();
    void skipbtnCallback(engine::Ref* sender);
    void gachabtnCallback(engine::Ref* sender);

    // The machine takes a tap: the hero stands and no turn is running.
    bool isReady() const { return ready; }
    void setReady(bool isReady) { ready = isReady; }
    bool isAtMachine() const { return atMachine; }
    bool isStoryPlaying() const { return storyPlaying; }
    bool isStoryDone() const { return storyDone; }
    int getLineCounter() const { return lineCounter; }
    GameScene* getScene() const { return scene; }
    // The talk's full-screen skip: the page makes it, the main scene puts it over its bars.
    SmartButton* getSkipButton() const { return skip; }
    // Where the machine stands, in the page's space.
    engine::Vec2 machinePosition() const;

private:
    void showLine(int line);
    void placeBubble(int speaker);
    void walk(engine::Animation* animation);

    Game* game = nullptr;
    GameScene* scene = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* hero = nullptr;
    engine::Sprite* keeper = nullptr;
    engine::Node* bubble = nullptr;
    engine::Sprite* bubbleFrame = nullptr;
    engine::Label* bubbleLabel = nullptr;
    SmartButton* machine = nullptr;
    SmartButton* skip = nullptr;
    engine::Animation* rightWalk = nullptr;  // retained
    engine::Animation* backWalk = nullptr;   // retained
    int lineCounter = 0;
    bool storyPlaying = false;
    bool storyDone = false;
    bool atMachine = false;
    bool ready = false;
    bool storySeen = false;
};
