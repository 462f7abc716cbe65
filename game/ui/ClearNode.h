// ClearNode: the result panel after a boss that waited for its tap was tapped down (and after
// the last boss of the last tower, beaten again). It reveals the results row by row on one clock,
// pays the first-clear bonus, and moves the game on: to the boss's story, the next stage, or the
// next tower. It never closes without changing the scene.
//
// Sections: making one · the reveal · closing · what tests read.
//
// A tap anywhere during the reveal shows the rest at once and ends the reveal's clock. The close
// runs once and saves everything it changes in one transaction, so a stop at any moment after it
// leaves the save before the clear or after it, never between.
#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

class Game;
class GameScene;
class SmartButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ClearNode : public engine::Node {
public:
    // The diamonds of a boss's first clear.
    static constexpr int kFirstClearDiamonds = 5;
    // How long the cover takes to close over the screen before the next scene or the story.
    static constexpr float kCoverSeconds = 2;
    static constexpr float kPopSeconds = 0.25f;

    // --- Making one ----------------------------------------------------------------------------
    static ClearNode* create(GameScene* scene);
    bool setup(GameScene* scene);
    void setupResultNode();

    // --- The reveal ----------------------------------------------------------------------------
    // Shows the node and starts the reveal's clock.
    void show();
    // A tap on the screen: during the reveal it shows the rest at once.
    void blockCallback(engine::Ref* sender);

    // --- Closing -------------------------------------------------------------------------------
    void closeBtnCallback(engine::Ref* sender);
    void shareBtnCallback(engine::Ref* sender);
    // The share reward was paid: the share button's badge goes.
    void removeShareNoti();

    // --- What tests read -----------------------------------------------------------------------
    bool isFirstClear() const { return firstClear; }
    bool isClosing() const { return closing; }
    engine::Node* getResultPanel() const { return resultPanel; }
    engine::Sprite* getClearPicture() const { return clearPicture; }
    engine::Sprite* getFadeCover() const { return fadeCover; }
    engine::Sprite* getDimOverlay() const { return dimOverlay; }
    engine::Sprite* getFirstClearBadge() const { return firstClearBadge; }
    engine::Sprite* getShareBadge() const { return shareBadge; }
    SmartButton* getShareButton() const { return shareButton; }
    SmartButton* getCloseButton() const { return closeButton; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getBadgeLabel() const { return badgeLabel; }
    // The four rows: 0 the place, 1 the boss, 2 the time, 3 the coins.
    engine::Label* getRowTitle(int row) const;
    engine::Label* getRowValue(int row) const;

private:
    // One moment of the reveal: when it comes, and what it shows.
    struct RevealStep {
        float at;
        void (ClearNode::*run)();
    };
    static const RevealStep kReveal[];
    static const size_t kRevealSteps;

    void runRevealStep(size_t index);
    void fadeInPicture();
    void noticeNewCharacter();
    void popInPanel();
    void showTitle();
    void showBgTitle();
    void showBgValue();
    void showBossTitle();
    void showBossValue();
    void showTimeTitle();
    void showTimeValue();
    void showCoinTitle();
    void showCoinValue();
    void showFirstClearBadge();
    void showCloseAndShare();
    // The stage the panel is about: lastBoss - 1, kept inside the tables.
    int stage() const;
    // The first clear pays and leads to the boss's story.
    void closeFirstClear();
    // A repeat clear moves the climb on and leaves for the next scene.
    void closeRepeatClear();

    Game* game = nullptr;
    GameScene* scene = nullptr;
    engine::Node* resultPanel = nullptr;
    engine::Sprite* dimOverlay = nullptr;
    engine::Sprite* fadeCover = nullptr;
    engine::Sprite* clearPicture = nullptr;
    engine::Sprite* firstClearBadge = nullptr;
    engine::Sprite* shareBadge = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* badgeLabel = nullptr;
    engine::Label* bgTitle = nullptr;
    engine::Label* bossTitle = nullptr;
    engine::Label* timeTitle = nullptr;
    engine::Label* coinTitle = nullptr;
    engine::Label* bgValue = nullptr;
    engine::Label* bossValue = nullptr;
    engine::Label* coinValue = nullptr;
    engine::Label* timeValue = nullptr;
    SmartButton* shareButton = nullptr;
    SmartButton* closeButton = nullptr;

    // Taken when the panel is built: the close pays by the state the panel showed.
    bool firstClear = false;
    size_t nextReveal = 0;
    bool closing = false;
};
