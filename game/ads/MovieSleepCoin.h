// MovieSleepCoin: the welcome-back panel, which pays the coins the party earned while the game
// was away. Watching a video (or spending a skip ticket) adds a bonus as large as a video
// reward; taking the coins without a video (or closing the panel) pays the base amount. A video
// that fails still pays base and bonus. Created hidden with the main scene and shown from its
// frame while coins earned away wait.
//
// Nodes: "sleepCoin" (with "sleepCoinWatch", "sleepCoinSkip", "sleepCoinTake" and
// "sleepCoinClose") and the result "sleepCoinResult" (with "sleepCoinResultClose").
#pragma once

#include "ads/AdsManager.h"
#include "ads/VideoRewards.h"
#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class SmartButton;
class SmartText;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MovieSleepCoin : public engine::Node, public AdsVideoListener {
public:
    static MovieSleepCoin* create();
    bool setup();
    // Takes the amounts of the moment (the coins earned away and a video's reward), writes
    // them and shows the panel.
    void show();

    void watchBtnCallback(engine::Ref* sender);
    void skipBtnCallback(engine::Ref* sender);
    void hideBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    // Pays `amount` and shows it in the result pop-up.
    void showResultNode(const TrillionNumber& amount);
    void showResultNode(const TrillionNumber& amount, VideoRewards::Way way);

    const TrillionNumber& getBaseAmount() const { return baseAmount; }
    const TrillionNumber& getBonusAmount() const { return bonusAmount; }
    bool isRewarded() const { return rewarded; }
    // "{tag="green"}amount円{/tag}" and the text, in the language's order.
    static std::string amountLine(const TrillionNumber& amount, const std::string& text);

    // --- AdsVideoListener ------------------------------------------------------------------------
    void onAdsVideoReady() override {}
    void onAdsVideoStarted() override;
    void onAdsVideoReward() override;
    void onAdsVideoClosed() override;
    void onAdsVideoFailed() override;

    void onExit() override;

private:
    void buildPanel();
    void layoutButtons();
    void grantAfterDelay(const TrillionNumber& amount, VideoRewards::Way way);
    void closeResult();
    void unregister();
    void setButtonsEnabled(bool enabled);

    Game* game = nullptr;
    bool rewarded = false;
    bool done = false;      // paid (or paying): nothing more is started
    bool watching = false;  // its video is on screen
    TrillionNumber baseAmount, bonusAmount;
    engine::Node* panel = nullptr;
    SmartText* baseLine = nullptr;
    SmartText* bonusLine = nullptr;
    SmartButton* watchButton = nullptr;
    SmartButton* skipButton = nullptr;
    SmartButton* takeButton = nullptr;
    SmartButton* closeButton = nullptr;
    engine::Sprite* skipIcon = nullptr;
    engine::Label* ticketLabel = nullptr;
    engine::Node* resultNode = nullptr;
};
