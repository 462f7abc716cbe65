// MovieNode: the rewarded-video panel of one kind: 0 a coin bonus (the main screen's video
// button), 1 three diamonds (the shop), 2 every support skill's cooldown reset (the skill
// bar). The player watches a video for the reward, skips it with a skip ticket, or closes the
// panel. When no video can be had the reward is paid all the same (the cannot-play pop-up),
// and an interstitial stands in for a missing video. A social share's reward is shown through
// a coin panel too (ShowResultNode).
//
// Nodes: "movie" (the panel, with "movieWatch", "movieSkip" and "movieClose"), "movieResult"
// and "movieCantPlay" (each with its "...Close"), over a blocker that swallows every touch.
//
// Every payout is made once: once one has begun, the panel's buttons are off (VideoRewards.h).
// Leaving the scene clears the panel's ad registrations, and the main screen's video button may
// come again.
#pragma once

#include "ads/AdsManager.h"
#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class SmartButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MovieNode : public engine::Node, public AdsVideoListener, public AdsInterstitialListener {
public:
    // The result shows this long after the panel has begun to close.
    static constexpr float kResultDelay = 0.05f;
    // The text of a video that could not be played (nothing is granted).
    static constexpr char kFailedTextKey[] = "MOVIE_PLAY_FAILED_TEXT";

    static MovieNode* create(int mode);
    bool setup(int mode);
    // The panel pops in (from scale 0, back-out, 0.25 s).
    void show();
    int getKind() const { return mode; }
    bool isRewarded() const { return rewarded; }

    // --- Buttons ---------------------------------------------------------------------------------
    void watchBtnCallback(engine::Ref* sender);
    void skipBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    void resultCloseBtnCallback(engine::Ref* sender);
    void cantPlayCloseBtnCallback(engine::Ref* sender);

    // --- Outcomes --------------------------------------------------------------------------------
    // The result pop-up of `mode`; with success the reward is paid (`way`, the video by
    // default), without it says the video failed and pays nothing.
    void showResultNode(int mode, bool success);
    void showResultNode(int mode, bool success, int way);
    // No ad can be had: the reward is paid at once and the pop-up says so.
    void setupMovieCantPlayNode(int mode);
    // A social share's reward: the result pop-up with `amount`, paid.
    void ShowResultNode(const TrillionNumber& amount);

    // --- AdsVideoListener / AdsInterstitialListener ----------------------------------------------
    void onAdsVideoReady() override {}
    void onAdsVideoStarted() override;
    void onAdsVideoReward() override;
    void onAdsVideoClosed() override;
    void onAdsVideoFailed() override;
    void onAdsInterstitialReady() override {}
    void onAdsInterstitialStarted() override;
    void onAdsInterstitialReward() override;
    void onAdsInterstitialClosed() override;
    void onAdsInterstitialFailed() override;

    void onExit() override;

private:
    void buildPanel();
    engine::Node* buildPopup(const char* name, const char* closeName, void (MovieNode::*onClose)(engine::Ref*));
    void closePanel();
    void leave();
    void unregister();
    void setButtonsEnabled(bool enabled);
    void updateTicketCount();
    bool busy() const;
    void resultAfterDelay(bool success);

    Game* game = nullptr;
    int mode = 0;
    bool rewarded = false;
    // A payout has begun (or the panel is leaving): nothing more is paid or started.
    bool done = false;
    // Its video or interstitial is on screen (the game's video-playing flag is this panel's).
    bool watching = false;
    bool leaving = false;
    engine::Node* panel = nullptr;
    engine::Label* ticketLabel = nullptr;
    SmartButton* watchButton = nullptr;
    SmartButton* skipButton = nullptr;
    SmartButton* closeButton = nullptr;
    engine::Node* resultNode = nullptr;
};
