// Achievement: the achievements pop-up, opened from the hero bar. A scrolling list of the 37
// achievements, each with its trophy, name, description and a claim button showing its
// diamonds: lit once the achievement is reached, dark (and disabled) before, gone once claimed.
// It stays at scale 0 while closed; the main scene opens it (making it visible, calling
// updateLayout and clearing the badge) and refreshes it every frame while it is open.
//
// Names: the panel "achiPanel", its close button "achiClose", claim buttons "achiGet<k>".
// Facts: "achiClaimable", the number of rewards waiting, published every frame.
#pragma once

#include "core/GameCounts.h"
#include "engine/scene/Node.h"

class Game;
class SmartButton;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class Achievement : public engine::Node {
public:
    // How long a second close is ignored after the first.
    static constexpr float kCloseGuardSeconds = 0.5f;

    static Achievement* create();
    bool setup();
    void setupAchiNode(int k);
    // Shows each claim button as its achievement stands.
    void updateAchiNode();
    // Brings the first claimable row to the top of the list; with none, the list stays.
    void updateLayout();
    void achiBtnCallback(engine::Ref* sender, int k);
    void closeBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref*) {}

    void onExit() override;

    // What tests and the screen's facts read.
    engine::ScrollView* getScrollView() const { return scrollView; }
    SmartButton* getClaimButton(int k) const { return k >= 0 && k < ACHI_COUNT ? claimButtons[k] : nullptr; }
    bool isClosing() const { return closing; }
    static bool isClaimable(const Game* game, int k);
    static int claimableCount(const Game* game);

private:
    void publishFacts(float dt);
    // Only the rows in and next to the view are drawn: a row's texts are laid out into
    // pictures when first drawn, which for all 37 at once would hold up the opening frame.
    void showRowsInView();

    Game* game = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* rows[ACHI_COUNT] = {};
    engine::Sprite* trophies[ACHI_COUNT] = {};
    SmartButton* claimButtons[ACHI_COUNT] = {};
    engine::Label* rewardLabels[ACHI_COUNT] = {};
    // What each button shows now: 0 hidden, 1 lit, 2 dark (so a frame changes only what moved).
    int shown[ACHI_COUNT] = {};
    bool closing = false;
};
