// ResetNode: the two-step confirmation of a reset, offered by the item menu once the round has
// reached its reset floor. The offer shows the reward and the lasting bonuses now and after this
// reset; its button brings the confirmation, whose button resets. Built hidden when the main
// scene starts and reused; its buttons carry their panel in their tag (0 the offer, 1 the
// confirmation).
//
// The reset gives up every level and the climb for diamonds and a lasting bonus: the round starts
// again at the first tower, and the map follows. Everything it changes is saved in one
// transaction, so a stop at any moment leaves the round before the reset or after it, whole.
#pragma once

#include "engine/scene/Node.h"

class Game;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ResetNode : public engine::Node {
public:
    enum Panel { kOffer = 0, kConfirmation = 1 };
    static constexpr float kPopSeconds = 0.25f;
    // The node goes this long after a close.
    static constexpr float kCloseSeconds = 0.3f;
    // The black cover closes over the screen in this long; the map then fades in in a second.
    static constexpr float kCoverSeconds = 2;
    static constexpr float kMapFadeSeconds = 1;

    // The lasting bonuses in per cent after `resets` resets: the party's HP and attack, and the
    // coins earned.
    static int partyBonusPercent(int resets) { return 100 + 10 * resets; }
    static int coinBonusPercent(int resets) { return 100 + 5 * resets; }

    static ResetNode* create();
    bool setup();
    void setupMainNode();
    void setupConfirmNode();
    // Opens the offer with the reward as it stands.
    void show();

    void yesBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref* sender);

    // The reset itself, as the confirmation's button runs it.
    void resetGame();

    // The scene's fact "canReset" (published by its frame) goes with the scene.
    void onExit() override;

    bool isBusy() const { return busy; }
    engine::Node* getMainPanel() const { return mainPanel; }
    engine::Node* getConfirmPanel() const { return confirmPanel; }
    engine::Label* getRewardLabel() const { return rewardLabel; }
    // The bonus rows of the offer: 0 HP, 1 attack, 2 coins; the value now and after this reset.
    engine::Label* getBonusNow(int row) const { return row >= 0 && row < 3 ? bonusNow[row] : nullptr; }
    engine::Label* getBonusAfter(int row) const { return row >= 0 && row < 3 ? bonusAfter[row] : nullptr; }

private:
    // A panel's picture with the blocker behind it, its title, its description and its close
    // button; the content goes on it.
    engine::Node* makePanel(const char* name, int tag, float descY);

    Game* game = nullptr;
    bool busy = false;
    engine::Node* mainPanel = nullptr;
    engine::Node* confirmPanel = nullptr;
    engine::Label* rewardLabel = nullptr;
    engine::Label* bonusNow[3] = {};
    engine::Label* bonusAfter[3] = {};
};
