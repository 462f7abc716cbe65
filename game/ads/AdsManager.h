// AdsManager: the single owner of everything about ads. It reads the encrypted ad
// configuration, sets the networks up through the device side (CommonFunction), keeps the
// banners and the web-view advertisements, answers whether an interstitial or a rewarded video
// is ready, shows them, and turns the networks' reports into calls on the listener that asked.
// It also runs the cross promotion (a picture of another of the maker's apps, asked of the
// maker's web service at most once per launch) and holds the flag that allows dialog-style ads.
//
// Sections: listeners · the instance · configuration · networks · interstitials and videos ·
// banners · web-view advertisements · pause · dialog ads · cross promotion · the networks'
// reports · counts for the run's summary.
//
// The networks report on their own threads; every report is handled on the main thread, in a
// posted task that looks up the listener when it runs. Everything else is main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "ads/CrossPromotionAnswer.h"
#include "engine/base/Types.h"

class AdsBanner;
class AdsCrossPromotion;
class AdsWebView;
namespace engine {
class HttpRequest;
class Node;
}  // namespace engine

// --- Listeners -----------------------------------------------------------------------------------
// Borrowed, never owned: a listener clears its registration before it goes away.
class AdsInterstitialListener {
public:
    virtual ~AdsInterstitialListener() = default;
    virtual void onAdsInterstitialReady() = 0;
    virtual void onAdsInterstitialStarted() = 0;
    virtual void onAdsInterstitialReward() = 0;
    virtual void onAdsInterstitialClosed() = 0;
    virtual void onAdsInterstitialFailed() = 0;
};

class AdsVideoListener {
public:
    virtual ~AdsVideoListener() = default;
    virtual void onAdsVideoReady() = 0;
    virtual void onAdsVideoStarted() = 0;
    virtual void onAdsVideoReward() = 0;
    virtual void onAdsVideoClosed() = 0;
    virtual void onAdsVideoFailed() = 0;
};

class AdsManager {
public:
    // The ad configuration's files; the Chinese-market build has its own.
    static constexpr char kConfigFile[] = "config/config_ad.json";
    static constexpr char kConfigFileChina[] = "config/config_ad_cn.json";
    // The cross-promotion launch counter runs 1 ... kCrossPromotionCycle, then from 1 again.
    static constexpr int kCrossPromotionCycle = 6;

    // --- The instance --------------------------------------------------------------------------
    static AdsManager* getInstance();
    static void resetInstance();  // tests
    ~AdsManager();

    // --- Configuration -------------------------------------------------------------------------
    // Reads `path`, decrypts it under the build setting "adConfigKey" and parses it; true, with
    // its "android" networks kept (none when that member is not an object), when it is a JSON
    // object. False (logged once) when the file is missing, does not decrypt or is no object:
    // then no ad is ever made or ready.
    bool loadConfigFile(const std::string& path);
    bool isConfigLoaded() const { return configLoaded; }
    // A text id of the configuration: android → network → member, or android → network →
    // group → placement → member (the nend "fullboard" nests one level more); "" when any step
    // is missing or not of its kind.
    std::string configId(std::initializer_list<std::string_view> path) const;

    // --- Networks: each hands its network-level ids to the device side, only when they are
    // all in the configuration as texts.
    void initAnyThink();
    void initAdGeneration();
    void initAdmob();
    void initAdfurikun();
    void initFluct();
    void initImobile();
    void initIronSource();
    void initMintegral();
    void initNend();

    // --- Interstitials and videos --------------------------------------------------------------
    // Each looks up its placement's ids and asks the device side to load the ad; a placement
    // without its ids makes nothing.
    void createInterstitialAnyThink(const std::string& placement, bool flag);
    void createInterstitialAdmob(const std::string& placement, bool flag);
    void createInterstitialAdfurikun(const std::string& placement, bool flag);
    void createInterstitialFluct(const std::string& placement, bool flag);
    void createInterstitialImobile(const std::string& placement, bool flag);
    void createInterstitialIronSource();
    void createInterstitialMintegral(const std::string& placement, bool flag);
    void createInterstitialNend(const std::string& placement, bool flag);
    void createVideoAnyThink(const std::string& placement);
    void createVideoAdmob(const std::string& placement);
    void createVideoAdfurikun(const std::string& placement);
    void createVideoFluct(const std::string& placement);
    void createVideoIronSource();
    void createVideoMintegral(const std::string& placement);

    // True as soon as one network reports an interstitial ready, asked in this order:
    // Adfurikun, AdMob, Nend's video, Nend's full board, i-mobile, ironSource, Mintegral,
    // AnyThink. A network missing from the configuration counts as not ready.
    bool isInterstitialReady();
    // AnyThink's interstitial, unless one is showing (or `forced`).
    void showInterstitial(bool first, bool forced);
    // True when AdMob, Adfurikun, Fluct, Mintegral, ironSource or AnyThink (in that order)
    // reports a video ready.
    bool isVideoReady();
    // AnyThink's video; a second call while one shows does nothing until it closes or fails.
    void showVideo();
    bool isInterstitialShowing() const { return interstitialShowing; }
    bool isVideoShowing() const { return videoShowing; }

    // One listener of each kind; a new one replaces the old, null clears it. A listener set
    // while an ad of its kind is ready is told so at once (through a posted report, as a
    // network's would be).
    void setAdsInterstitialListener(AdsInterstitialListener* listener);
    void setAdsVideoListener(AdsVideoListener* listener);
    AdsInterstitialListener* getAdsInterstitialListener() const { return interstitialListener; }
    AdsVideoListener* getAdsVideoListener() const { return videoListener; }

    // --- Banners ---------------------------------------------------------------------------------
    // The eight floats: centre x, centre y, width, height (design points), the screen size, the
    // device frame in pixels. A placement without its id makes no banner.
    void createBannerAnyThink(int slot, const std::string& placement, float x, float y, float width,
                              float height, float screenWidth, float screenHeight, float frameWidth,
                              float frameHeight, bool flag);
    void createBannerAdGeneration(int slot, const std::string& placement, float x, float y, float width,
                                  float height, float screenWidth, float screenHeight, float frameWidth,
                                  float frameHeight, bool flag);
    // The first banner of the slot, wanted and shown / unwanted and hidden; none: nothing.
    void showBanner(int slot);
    void hideBanner(int slot);
    // Every banner: show(wanted) / hide(unwanted) (AdsBanner.h).
    void showBanner(bool wanted);
    void hideBanner(bool unwanted);
    const std::vector<std::unique_ptr<AdsBanner>>& getBanners() const { return banners; }

    // --- Web-view advertisements ---------------------------------------------------------------
    void createWebViewAds(int id, const std::string& url, engine::Size size, engine::Vec2 position);
    void showWebViewAds(engine::Node* parent, engine::Vec2 position, bool wanted);
    void showWebViewAds(int id, engine::Node* parent, engine::Vec2 position, bool wanted);
    void hideWebViewAds(bool unwanted);
    void hideWebViewAds(int id);
    bool isWebViewAdsVisible(int id) const;
    const std::vector<std::unique_ptr<AdsWebView>>& getWebViews() const { return webViews; }

    // --- Pause (the game in the background) -------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    // --- Dialog ads: allowed by the maker's service in its answer to the log-in record (ZEROV);
    // off until then, for the run of the process.
    void setHasDialogAds(bool allowed) { dialogAds = allowed; }
    bool getHasDialogAds() const { return dialogAds; }
    bool hasDialogAds() const { return dialogAds; }

    // --- Cross promotion -------------------------------------------------------------------------
    using CrossPromotionEntry = ::CrossPromotionEntry;
    // The entries of the service's answer: "App1" to "App3" in that order, each an object, its
    // "img" and "URL" texts ("" when absent or not texts). An answer that is not a JSON object
    // (read with its length, iteratively) has none. Touches nothing else.
    static std::vector<CrossPromotionEntry> readCrossPromotionAnswer(const char* data, size_t size);
    // What became of this launch's cross promotion, for the main scene that waits for it.
    enum class CrossPromotion {
        NotAsked,   // never asked for, or refused at once (no dialog ads, counter 0, no presenter)
        Asking,     // the answer or the picture is on its way
        Shown,      // the pop-up is up; dismissing it starts the battle
        Dismissed,  // the pop-up was closed
        Failed,     // it will show nothing: no answer, no entry, no picture, no scene
    };
    void initCrossPromotionAd();
    AdsCrossPromotion* getCrossPromotion() const { return crossPromotion.get(); }
    // Asks the service at `url` for the entries (dialog ads allowed, a counter above 0 and the
    // presenter made, else nothing and false); the entry of the counter is shown by the
    // presenter, and the counter is spent for this launch.
    bool createCrossPromotionAd(const std::string& url);
    // Drops a request or a download still under way: a late answer shows nothing.
    void cancelCrossPromotion();
    CrossPromotion getCrossPromotionState() const { return crossPromotionState; }
    // The presenter tells of its outcome.
    void setCrossPromotionState(CrossPromotion state) { crossPromotionState = state; }
    int getCrossPromotionCounter() const { return crossPromotionCounter; }

    // --- The networks' reports: installed as the device side's ten ad callbacks; any thread ------
    static void onAdsInterstitialReady();
    static void onAdsInterstitialStarted();
    static void onAdsInterstitialReward();
    static void onAdsInterstitialClosed();
    static void onAdsInterstitialFailed();
    static void onAdsVideoReady();
    static void onAdsVideoStarted();
    static void onAdsVideoReward();
    static void onAdsVideoClosed();
    static void onAdsVideoFailed();

    // --- Counts for the headless run's summary ---------------------------------------------------
    // Videos and interstitials watched to their reward, rewards the video panels paid, shares
    // the platform reported done.
    struct Counts {
        long videos = 0, videoRewards = 0, shares = 0;
    };
    Counts& counts() { return runCounts; }
    // The members of the summary: "videos", "videoRewards", "shares", and the "skipTicket"s held.
    static std::vector<std::pair<std::string, std::string>> summaryMembers();

private:
    AdsManager();
    enum class Report {
        InterstitialReady, InterstitialStarted, InterstitialReward, InterstitialClosed, InterstitialFailed,
        VideoReady, VideoStarted, VideoReward, VideoClosed, VideoFailed,
    };
    // Posts the handling of a report to the main thread.
    static void post(Report report);
    void handle(Report report);
    void stepLaunchCounter();
    const rapidjson::Value* configValue(std::initializer_list<std::string_view> path) const;
    void onCrossPromotionAnswer(const std::vector<char>& body);

    bool paused = false;
    bool interstitialShowing = false, videoShowing = false;
    bool dialogAds = false;
    bool configLoaded = false;
    rapidjson::Document config;  // the "android" object, or null
    AdsInterstitialListener* interstitialListener = nullptr;
    AdsVideoListener* videoListener = nullptr;
    std::vector<std::unique_ptr<AdsBanner>> banners;
    std::vector<std::unique_ptr<AdsWebView>> webViews;
    int crossPromotionCounter = 0;
    std::unique_ptr<AdsCrossPromotion> crossPromotion;
    std::shared_ptr<engine::HttpRequest> crossPromotionRequest;
    CrossPromotion crossPromotionState = CrossPromotion::NotAsked;
    Counts runCounts;
};
