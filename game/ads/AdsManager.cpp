// AdsManager: the instance · configuration · networks · interstitials and videos · listeners ·
// banners · web-view advertisements · pause · cross promotion · the networks' reports.
#include "ads/AdsManager.h"

#include <algorithm>

#include "ads/AdsBanner.h"
#include "ads/AdsCrossPromotion.h"
#include "ads/AdsWebView.h"
#include "core/BuildSettings.h"
#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "persistence/DataEncryptor.h"
#include "persistence/DataManager.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"

namespace {

// A function-local static is built on first use, so a caller does not depend on the order in which
// the program's global objects are initialised.
SingletonSlot<AdsManager>& slot() {
    static SingletonSlot<AdsManager> s;
    return s;
}

CommonFunction& device() { return *CommonFunction::getInstance(); }

constexpr char kCrossPromotionTag[] = "CrossPromotionAdJson";

}  // namespace

// --- The instance --------------------------------------------------------------------------------

AdsManager* AdsManager::getInstance() {
    return slot().get([] { return new AdsManager(); });
}
void AdsManager::resetInstance() { slot().reset(); }

AdsManager::AdsManager() {
    // The functions are matched by position: ready, started, reward, closed, failed. They are
    // static and carry no object, so a report is handled by whichever manager exists when its task
    // runs, not by a pointer to this one.
    device().setAdsInterstitialCallback({&AdsManager::onAdsInterstitialReady, &AdsManager::onAdsInterstitialStarted,
                                         &AdsManager::onAdsInterstitialReward, &AdsManager::onAdsInterstitialClosed,
                                         &AdsManager::onAdsInterstitialFailed});
    device().setAdsVideoCallback({&AdsManager::onAdsVideoReady, &AdsManager::onAdsVideoStarted,
                                  &AdsManager::onAdsVideoReward, &AdsManager::onAdsVideoClosed,
                                  &AdsManager::onAdsVideoFailed});
    // Runs once for each manager built, so building another one in the same run moves the saved
    // counter on again.
    stepLaunchCounter();
}

AdsManager::~AdsManager() {
    // The completion fetches the manager through getInstance. Without the cancel, a late answer
    // could be handed to a manager built after this one, which never asked for it.
    if (crossPromotionRequest) crossPromotionRequest->cancel();
}

void AdsManager::stepLaunchCounter() {
    // The first launch has counter 0 (no cross promotion), later ones cycle 1 ... 6. A stored
    // value below -1 (damaged) counts as -1.
    int counter = DataManager::getInstance()->loadData(KEY_ADS_CROSSPROMOTION_LC, -1, true);
    counter = std::max(counter, -1);
    // With a cycle of 6, the default -1 becomes 0, 0 becomes 1, 5 becomes 6 and 6 goes back to 1.
    // Any stored value above 6 also restarts at 1, and since the comparison comes before the
    // addition, even the largest int cannot overflow.
    counter = counter < kCrossPromotionCycle ? counter + 1 : 1;
    crossPromotionCounter = counter;
    // Saved at once. When an answer later sets the counter in memory to 0, this saved value stays
    // as it is, so the next launch carries on with the cycle.
    DataManager::getInstance()->saveData(KEY_ADS_CROSSPROMOTION_LC, counter, true);
}

// --- Configuration -------------------------------------------------------------------------------

bool AdsManager::loadConfigFile(const std::string& path) {
    // Both are cleared before anything can fail, so a failed reload does not leave the previous
    // configuration in use. With a null config every lookup of a name gives nothing, and the init
    // and create methods that depend on one stay silent.
    configLoaded = false;
    config.SetNull();
    const std::string cipher = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (cipher.empty()) {
        engine::logOnce("ads-config-missing:" + path, "the ad configuration " + path + " is missing; no ads in this run");
        return false;
    }
    const std::string plain = DataEncryptor::getInstance()->decrypt(cipher, BuildSettings::get("adConfigKey"));
    // An empty result is taken as a failed decryption, so a file whose plain text is empty ends
    // here too.
    if (plain.empty()) {
        engine::logOnce("ads-config-cipher:" + path,
                        "the ad configuration " + path + " does not decrypt under this build's key; no ads in this run");
        return false;
    }
    rapidjson::Document document;
    // The iterative flag makes RapidJSON parse without recursion, so deeply nested text does not
    // use up the stack while it is parsed.
    document.Parse<rapidjson::kParseIterativeFlag>(plain.data(), plain.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::logOnce("ads-config-json:" + path, "the ad configuration " + path + " is not a JSON object; no ads in this run");
        return false;
    }
    const rapidjson::Value& root = document;
    auto android = root.FindMember("android");
    if (android != root.MemberEnd() && android->value.IsObject()) {
        // Only the "android" part is kept. It is copied with config's own allocator because the
        // values in document are freed when this method returns.
        config.CopyFrom(android->value, config.GetAllocator());
    } else {
        engine::logOnce("ads-config-android:" + path, "the ad configuration " + path + " names no networks");
    }
    // A valid object without an "android" member still counts as loaded. The config then stays
    // null, and the lookups find no network in it.
    configLoaded = true;
    return true;
}

// Follows the names one level at a time from the root of the kept configuration. A missing member,
// or a value on the way that is not an object, gives null. The returned pointer leads into config
// and is no longer valid after the next loadConfigFile.
const rapidjson::Value* AdsManager::configValue(std::initializer_list<std::string_view> path) const {
    const rapidjson::Value* value = &config;
    for (std::string_view name : path) {
        // This has to come before the search: FindMember may only be called on an object, and
        // config itself is null until a file has been loaded.
        if (!value->IsObject()) return nullptr;
        // StringRef points at the name with its length instead of copying it, so the view needs no
        // terminating zero; it is used only during this search.
        auto member = value->FindMember(rapidjson::Value(rapidjson::StringRef(name.data(), name.size())));
        if (member == value->MemberEnd()) return nullptr;
        value = &member->value;
    }
    return value;
}

// Gives an empty text for an id that is absent, is empty or is not a string, so callers need only
// one test. An id written as a number in the JSON therefore counts as missing.
std::string AdsManager::configId(std::initializer_list<std::string_view> path) const {
    const rapidjson::Value* value = configValue(path);
    if (!value || !value->IsString()) return {};
    return {value->GetString(), value->GetStringLength()};
}

// --- Networks ------------------------------------------------------------------------------------

namespace {
// Used where a network needs several ids together: if one of them is empty, the device call is
// left out altogether. Pointers keep the list from copying the strings.
bool all(std::initializer_list<const std::string*> ids) {
    return std::all_of(ids.begin(), ids.end(), [](const std::string* id) { return !id->empty(); });
}
}  // namespace

void AdsManager::initAnyThink() {
    const std::string appId = configId({"anythink", "appid"}), appKey = configId({"anythink", "appkey"});
    if (all({&appId, &appKey})) device().initAnyThink(appId, appKey);
}

void AdsManager::initAdGeneration() {
    // This network takes no ids at its start, so the presence of its section is the switch. An
    // empty object is enough, while any other kind of value leaves the network off.
    if (const auto* v = configValue({"adgeneration"}); v && v->IsObject()) device().initAdGeneration();
}

void AdsManager::initAdmob() {
    if (const auto* v = configValue({"admob"}); v && v->IsObject()) device().initAdmob();
}

void AdsManager::initAdfurikun() {
    if (const auto* v = configValue({"adfurikun"}); v && v->IsObject()) device().initAdfurikun();
}

void AdsManager::initFluct() {
    if (const auto* v = configValue({"fluct"}); v && v->IsObject()) device().initFluct();
}

void AdsManager::initImobile() {
    // Both ids must be there; with only one of them the network is not started.
    const std::string pid = configId({"imobile", "pid"}), mid = configId({"imobile", "mid"});
    if (all({&pid, &mid})) device().initImobile(pid, mid);
}

void AdsManager::initIronSource() {
    const std::string appKey = configId({"ironsource", "appkey"});
    if (!appKey.empty()) device().initIronSource(appKey);
}

void AdsManager::initMintegral() {
    const std::string appId = configId({"mintegral", "appid"}), apiKey = configId({"mintegral", "apikey"});
    if (all({&appId, &apiKey})) device().initMintegral(appId, apiKey);
}

void AdsManager::initNend() {
    if (const auto* v = configValue({"nend"}); v && v->IsObject()) device().initNend();
}

// --- Interstitials and videos --------------------------------------------------------------------

void AdsManager::createInterstitialAnyThink(const std::string& placement, bool flag) {
    // The placement is one of the names in the path, so a placement that the configuration does
    // not list gives an empty id, and nothing is created or logged.
    const std::string id = configId({"anythink", "interstitials", placement, "placement"});
    if (!id.empty()) device().createAnyThinkInterstitial(id, flag);
}

void AdsManager::createInterstitialAdmob(const std::string& placement, bool flag) {
    const std::string id = configId({"admob", "interstitials", placement, "unitid"});
    if (!id.empty()) device().createAdmobInterstitial(id, flag);
}

void AdsManager::createInterstitialAdfurikun(const std::string& placement, bool flag) {
    const std::string id = configId({"adfurikun", "interstitials", placement, "appid"});
    if (!id.empty()) device().createAdfurikunInterstitial(id, flag);
}

void AdsManager::createInterstitialFluct(const std::string& placement, bool flag) {
    const std::string group = configId({"fluct", "interstitials", placement, "groupid"});
    const std::string unit = configId({"fluct", "interstitials", placement, "unitid"});
    if (all({&group, &unit})) device().createFluctInterstitial(group, unit, flag);
}

void AdsManager::createInterstitialImobile(const std::string& placement, bool flag) {
    const std::string spot = configId({"imobile", "interstitials", placement, "sid"});
    if (!spot.empty()) device().createImobile(spot, flag);
}

void AdsManager::createInterstitialIronSource() {
    // The device call takes no id, so there is no placement to look up; the section itself
    // decides.
    if (const auto* v = configValue({"ironsource", "interstitials"}); v && v->IsObject())
        device().createIronSourceInterstitial();
}

void AdsManager::createInterstitialMintegral(const std::string& placement, bool flag) {
    // The app's two ids are passed again with each interstitial, so all four must be present. For
    // a video only the placement and unit are checked.
    const std::string appId = configId({"mintegral", "appid"}), apiKey = configId({"mintegral", "apikey"});
    const std::string id = configId({"mintegral", "interstitials", placement, "placement"});
    const std::string unit = configId({"mintegral", "interstitials", placement, "unitid"});
    if (all({&appId, &apiKey, &id, &unit})) device().createMintegralInterstitial(appId, apiKey, id, unit, flag);
}

// Handles two independent things for one placement: the interstitial itself, and a full board
// whose ids are nested below it. Either can be configured without the other, so the second part
// runs even when the first found nothing.
void AdsManager::createInterstitialNend(const std::string& placement, bool flag) {
    const std::string apiKey = configId({"nend", "interstitials", placement, "apikey"});
    const std::string spot = configId({"nend", "interstitials", placement, "spotid"});
    if (all({&apiKey, &spot})) {
        // The name "video" selects a different device call. It is also the name under which
        // isInterstitialReady looks for the spot of this kind, so the two must stay the same.
        if (placement == "video")
            device().createNendInterstitialVideo(apiKey, spot, "", "", flag);
        else
            device().createNendInterstitial(apiKey, spot);
    }
    const std::string boardKey = configId({"nend", "interstitials", placement, "fullboard", "apikey"});
    const std::string boardSpot = configId({"nend", "interstitials", placement, "fullboard", "spotid"});
    if (all({&boardKey, &boardSpot})) device().createNendFullBoard(boardKey, boardSpot, flag);
}

void AdsManager::createVideoAnyThink(const std::string& placement) {
    const std::string id = configId({"anythink", "videos", placement, "placement"});
    if (!id.empty()) device().createAnyThinkVideo(id);
}

void AdsManager::createVideoAdmob(const std::string& placement) {
    const std::string id = configId({"admob", "videos", placement, "unitid"});
    if (!id.empty()) device().createAdmobVideo(id);
}

void AdsManager::createVideoAdfurikun(const std::string& placement) {
    const std::string id = configId({"adfurikun", "videos", placement, "appid"});
    if (!id.empty()) device().createAdfurikunVideo(id);
}

void AdsManager::createVideoFluct(const std::string& placement) {
    const std::string group = configId({"fluct", "videos", placement, "groupid"});
    const std::string unit = configId({"fluct", "videos", placement, "unitid"});
    if (all({&group, &unit})) device().createFluctVideo(group, unit);
}

void AdsManager::createVideoIronSource() {
    if (const auto* v = configValue({"ironsource", "videos"}); v && v->IsObject()) device().createIronSourceVideo();
}

void AdsManager::createVideoMintegral(const std::string& placement) {
    const std::string id = configId({"mintegral", "videos", placement, "placement"});
    const std::string unit = configId({"mintegral", "videos", placement, "unitid"});
    if (all({&id, &unit})) device().createMintegralVideo(id, unit);
}

// Asks the configured networks one after another and stops at the first that is ready. A network
// is asked only if its id or section is in the configuration, so without a loaded configuration
// the answer is false and no device call is made.
bool AdsManager::isInterstitialReady() {
    auto& d = device();
    if (const std::string id = configId({"adfurikun", "interstitials", "default", "appid"}); !id.empty())
        if (d.isAdfurikunInterstitialReady(id)) return true;
    if (const std::string id = configId({"admob", "interstitials", "default", "unitid"}); !id.empty())
        if (d.isAdmobInterstitialReady(id)) return true;
    if (const std::string spot = configId({"nend", "interstitials", "video", "spotid"}); !spot.empty())
        if (d.isNendInterstitialVideoReady(spot)) return true;
    std::string board = configId({"nend", "interstitials", "fullboard", "spotid"});
    // The board's spot is looked for first under a placement of its own, then nested in "default",
    // which is where createInterstitialNend reads it for that placement.
    if (board.empty()) board = configId({"nend", "interstitials", "default", "fullboard", "spotid"});
    if (!board.empty() && d.isNendFullBoardReady(board)) return true;
    if (const std::string spot = configId({"imobile", "interstitials", "default", "sid"}); !spot.empty())
        if (d.isImobileReady(spot)) return true;
    if (const auto* v = configValue({"ironsource", "interstitials"}); v && v->IsObject())
        if (d.isIronSourceInterstitialReady()) return true;
    if (!configId({"mintegral", "interstitials", "default", "unitid"}).empty())
        if (d.isMintegralInterstitialReady()) return true;
    if (const std::string id = configId({"anythink", "interstitials", "default", "placement"}); !id.empty())
        if (d.isAnyThinkInterstitialReady(id)) return true;
    return false;
}

// The unnamed first argument has no effect here. The second lets the call pass even while an
// interstitial counts as showing, and is handed on to the device as well.
void AdsManager::showInterstitial(bool, bool forced) {
    if (interstitialShowing && !forced) return;
    const std::string id = configId({"anythink", "interstitials", "default", "placement"});
    // Without its placement nothing could ever report back: nothing is shown and no flag set.
    if (id.empty()) return;
    // Set before the device call, so that a closed or failed report handled during that call is
    // not overwritten afterwards. Those two reports are what clear it in handle().
    interstitialShowing = true;
    device().showAnyThinkInterstitial(id, forced);
}

// Works like isInterstitialReady. The && keeps the order: the device is asked about a network only
// after its id or section has been found in the configuration.
bool AdsManager::isVideoReady() {
    auto& d = device();
    if (!configId({"admob", "videos", "default", "unitid"}).empty() && d.isAdmobVideoReady()) return true;
    if (!configId({"adfurikun", "videos", "default", "appid"}).empty() && d.isAdfurikunVideoReady()) return true;
    if (!configId({"fluct", "videos", "default", "unitid"}).empty() && d.isFluctVideoReady()) return true;
    if (!configId({"mintegral", "videos", "default", "unitid"}).empty() && d.isMintegralVideoReady()) return true;
    if (const auto* v = configValue({"ironsource", "videos"}); v && v->IsObject() && d.isIronSourceVideoReady())
        return true;
    if (!configId({"anythink", "videos", "default", "placement"}).empty() && d.isAnyThinkVideoReady()) return true;
    return false;
}

void AdsManager::showVideo() {
    // A second request is dropped until a closed or failed report has cleared the flag.
    if (videoShowing) return;
    videoShowing = true;
    device().showAnyThinkVideo();
}

// Null takes the listener off. The pointer is neither owned nor checked for life, so a listener
// must be taken off before it is destroyed, or handle() would call into freed memory.
void AdsManager::setAdsInterstitialListener(AdsInterstitialListener* listener) {
    interstitialListener = listener;
    // An interstitial that became ready before the listener was set has already reported, and that
    // report is gone. Posting it again tells the new listener too.
    if (listener && isInterstitialReady()) post(Report::InterstitialReady);
}

void AdsManager::setAdsVideoListener(AdsVideoListener* listener) {
    videoListener = listener;
    // As for interstitials, the ready report is repeated for a listener that came too late for the
    // first one.
    if (listener && isVideoReady()) post(Report::VideoReady);
}

// --- Banners -------------------------------------------------------------------------------------

void AdsManager::createBannerAnyThink(int slot, const std::string& placement, float x, float y, float width,
                                      float height, float screenWidth, float screenHeight, float frameWidth,
                                      float frameHeight, bool flag) {
    const std::string id = configId({"anythink", "banners", placement, "placement"});
    // Without an id no banner object exists, and later calls for this slot find nothing and do
    // nothing.
    if (id.empty()) return;
    // The geometry is filled by position: the banner's place and size first, then the screen's
    // size, then the frame's. All eight are floats, so the compiler would not notice two that were
    // swapped.
    banners.push_back(std::make_unique<AdsBannerAnyThink>(
        slot, id, AdsBanner::Geometry{x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight}, flag));
}

void AdsManager::createBannerAdGeneration(int slot, const std::string& placement, float x, float y, float width,
                                          float height, float screenWidth, float screenHeight, float frameWidth,
                                          float frameHeight, bool flag) {
    // This network names its id "unitid" where the one above uses "placement"; apart from that the
    // two methods work alike.
    const std::string id = configId({"adgeneration", "banners", placement, "unitid"});
    if (id.empty()) return;
    banners.push_back(std::make_unique<AdsBannerAdGeneration>(
        slot, id, AdsBanner::Geometry{x, y, width, height, screenWidth, screenHeight, frameWidth, frameHeight}, flag));
}

// The type of the argument picks the overload: an int means one slot, a bool means every banner.
// Writing 1 for true would address slot 1 instead of all of them.
void AdsManager::showBanner(int slot) {
    // The search stops at the first match and does not look at the network, so a slot number has
    // to be unique across all networks for each banner to be reached.
    auto it = std::find_if(banners.begin(), banners.end(), [slot](const auto& b) { return b->getId() == slot; });
    if (it != banners.end()) (*it)->show(true);
}

void AdsManager::hideBanner(int slot) {
    auto it = std::find_if(banners.begin(), banners.end(), [slot](const auto& b) { return b->getId() == slot; });
    if (it != banners.end()) (*it)->hide(true);
}

void AdsManager::showBanner(bool wanted) {
    // With false, each banner decides by its own wish, so those hidden with hide(true) stay
    // hidden.
    for (auto& banner : banners) banner->show(wanted);
}

void AdsManager::hideBanner(bool unwanted) {
    for (auto& banner : banners) banner->hide(unwanted);
}

// --- Web-view advertisements ---------------------------------------------------------------------

void AdsManager::createWebViewAds(int id, const std::string& url, engine::Size size, engine::Vec2 position) {
    webViews.push_back(std::make_unique<AdsWebView>(id, url, size, position));
}

// The parent and position go to every view alike; the overload with an id reaches just one.
void AdsManager::showWebViewAds(engine::Node* parent, engine::Vec2 position, bool wanted) {
    for (auto& view : webViews) view->show(parent, position, wanted);
}

void AdsManager::showWebViewAds(int id, engine::Node* parent, engine::Vec2 position, bool wanted) {
    auto it = std::find_if(webViews.begin(), webViews.end(), [id](const auto& v) { return v->getId() == id; });
    if (it != webViews.end()) (*it)->show(parent, position, wanted);
}

void AdsManager::hideWebViewAds(bool unwanted) {
    for (auto& view : webViews) view->hide(unwanted);
}

void AdsManager::hideWebViewAds(int id) {
    auto it = std::find_if(webViews.begin(), webViews.end(), [id](const auto& v) { return v->getId() == id; });
    // A view hidden by its id is always marked as no longer wanted; hiding for a while is possible
    // only through the overload that takes a bool.
    if (it != webViews.end()) (*it)->hide(true);
}

bool AdsManager::isWebViewAdsVisible(int id) const {
    auto it = std::find_if(webViews.begin(), webViews.end(), [id](const auto& v) { return v->getId() == id; });
    // An unknown id reads as not visible; the check against end() must come first, as end() cannot
    // be dereferenced.
    return it != webViews.end() && (*it)->isVisible();
}

// --- Pause ---------------------------------------------------------------------------------------

void AdsManager::pause() {
    traceCall("AdsManager::pause");
    paused = true;
}

void AdsManager::resume() {
    traceCall("AdsManager::resume");
    paused = false;
}

// --- Cross promotion -----------------------------------------------------------------------------

std::vector<AdsManager::CrossPromotionEntry> AdsManager::readCrossPromotionAnswer(const char* data, size_t size) {
    // The leading :: is needed. Without it the name would mean this member itself, and the call
    // would recurse without end.
    return ::readCrossPromotionAnswer(data, size);
}

void AdsManager::initCrossPromotionAd() {
    // A repeated call keeps the existing object and with it a download under way. Until the first
    // call createCrossPromotionAd returns false.
    if (!crossPromotion) crossPromotion = std::make_unique<AdsCrossPromotion>();
}

// True means that a request was sent, not that something will be shown. The first check leaves the
// state alone, so a caller that gets false there must not wait for a change; an empty address, in
// contrast, sets Failed.
bool AdsManager::createCrossPromotionAd(const std::string& url) {
    if (!dialogAds || crossPromotionCounter <= 0 || !crossPromotion) return false;
    // Ends an earlier request or picture download, so that two answers cannot compete for the one
    // state.
    cancelCrossPromotion();
    if (url.empty()) {
        // No web service in this build: nothing can come.
        crossPromotionState = CrossPromotion::Failed;
        return false;
    }
    std::string address = url;
    // Joined with "&", so the given address must already contain a query.
    if (device().isChinaRelease()) address += "&s=taptap";
    // Set before the request is sent, so that a completion that runs at once is not overwritten by
    // Asking.
    crossPromotionState = CrossPromotion::Asking;
    crossPromotionRequest = engine::HttpRequest::create();
    crossPromotionRequest->setUrl(address);
    crossPromotionRequest->setTag(kCrossPromotionTag);
    crossPromotionRequest->setMaxBodyBytes(CrossPromotionAnswer::kMaxBytes);
    crossPromotionRequest->setCompletion([](const engine::HttpRequest&, const engine::HttpResponse& response) {
        AdsManager* ads = AdsManager::getInstance();
        // The request has finished, so the manager lets go of it first; a later
        // cancelCrossPromotion then has only the picture download to stop.
        ads->crossPromotionRequest.reset();
        if (!response.succeeded || response.body.empty()) {
            engine::logOnce("cross-promotion-answer", "the cross promotion had no answer: " + response.error);
            ads->crossPromotionState = CrossPromotion::Failed;
            return;
        }
        ads->onCrossPromotionAnswer(response.body);
    });
    engine::HttpClient::instance().send(crossPromotionRequest);
    return true;
}

// Covers both stages, the question to the service and the download of the picture. The state is
// not touched, so a caller that gives up for good has to set it.
void AdsManager::cancelCrossPromotion() {
    if (crossPromotionRequest) crossPromotionRequest->cancel();
    crossPromotionRequest.reset();
    if (crossPromotion) crossPromotion->cancel();
}

void AdsManager::onCrossPromotionAnswer(const std::vector<char>& body) {
    // Once a promotion has been picked in this run (counter 0), a later answer shows nothing.
    if (crossPromotionCounter <= 0) {
        // Only a question still open is turned into a failure. A promotion already shown or
        // dismissed keeps its state when a late answer arrives.
        if (crossPromotionState == CrossPromotion::Asking) crossPromotionState = CrossPromotion::Failed;
        return;
    }
    const std::vector<CrossPromotionEntry> entries = readCrossPromotionAnswer(body.data(), body.size());
    if (entries.empty()) {
        engine::logOnce("cross-promotion-empty", "the cross promotion's answer names no app");
        crossPromotionState = CrossPromotion::Failed;
        return;
    }
    // The launch counter picks the app, so successive launches take turns. With three entries,
    // counters 1, 2 and 3 give indexes 0, 1 and 2, and 4 starts again at 0; with two entries, 3
    // gives 0. The checks above keep the counter positive and the divisor from being zero.
    const CrossPromotionEntry& entry = entries[static_cast<size_t>(crossPromotionCounter - 1) % entries.size()];
    // Cleared before the picture is loaded, so even if that fails no other promotion is asked for
    // in this run.
    crossPromotionCounter = 0;
    // The object is there because createCrossPromotionAd sends no request without it. From here on
    // AdsCrossPromotion reports the state: Failed, or Shown and later Dismissed.
    crossPromotion->load(entry.image, entry.target);
}

// --- The networks' reports -----------------------------------------------------------------------

void AdsManager::post(Report report) {
    // The listener is looked up when the task runs: the one registered now may be gone by then.
    engine::runOnMainThread([report] { AdsManager::getInstance()->handle(report); });
}

// Does the manager's own part of a report first and tells the listener last, if there is one. The
// flags and sound are thus up to date when the listener is called, even when no listener is set
// they are still kept right.
void AdsManager::handle(Report report) {
    auto* audio = AudioManager::getInstance();
    switch (report) {
        case Report::InterstitialReady:
            if (interstitialListener) interstitialListener->onAdsInterstitialReady();
            break;
        case Report::InterstitialStarted:
            audio->pauseAll();
            if (interstitialListener) interstitialListener->onAdsInterstitialStarted();
            break;
        case Report::InterstitialReward:
            // A reward earned from an interstitial is counted in the same number as one from a
            // video.
            ++runCounts.videos;
            if (interstitialListener) interstitialListener->onAdsInterstitialReward();
            break;
        case Report::InterstitialClosed:
            // Cleared before the listener hears of it, so that the listener can ask for the next
            // interstitial from within its callback.
            interstitialShowing = false;
            audio->resumeAll();
            if (interstitialListener) interstitialListener->onAdsInterstitialClosed();
            break;
        case Report::InterstitialFailed:
            interstitialShowing = false;
            if (interstitialListener) interstitialListener->onAdsInterstitialFailed();
            break;
        case Report::VideoReady:
            if (videoListener) videoListener->onAdsVideoReady();
            break;
        case Report::VideoStarted:
            audio->pauseAll();
            if (videoListener) videoListener->onAdsVideoStarted();
            break;
        case Report::VideoReward:
            ++runCounts.videos;
            if (videoListener) videoListener->onAdsVideoReward();
            break;
        case Report::VideoClosed:
            // As with interstitials, cleared first, or a showVideo called from the listener would
            // be dropped.
            videoShowing = false;
            audio->resumeAll();
            if (videoListener) videoListener->onAdsVideoClosed();
            break;
        case Report::VideoFailed:
            videoShowing = false;
            if (videoListener) videoListener->onAdsVideoFailed();
            break;
    }
}

// The numbers are turned into text under fixed names. Three come from this manager's counts for
// the run, while the skip ticket is read from Game at the moment of the call.
std::vector<std::pair<std::string, std::string>> AdsManager::summaryMembers() {
    const Counts& c = getInstance()->runCounts;
    return {{"videos", std::to_string(c.videos)},
            {"videoRewards", std::to_string(c.videoRewards)},
            {"shares", std::to_string(c.shares)},
            {"skipTicket", std::to_string(Game::getInstance()->skipTicket)}};
}

// These ten are the functions handed to the device in the constructor. They touch no member and
// only post, which leaves the flags, counts and listeners to handle() on the main thread.
void AdsManager::onAdsInterstitialReady() { post(Report::InterstitialReady); }
void AdsManager::onAdsInterstitialStarted() { post(Report::InterstitialStarted); }
void AdsManager::onAdsInterstitialReward() { post(Report::InterstitialReward); }
void AdsManager::onAdsInterstitialClosed() { post(Report::InterstitialClosed); }
void AdsManager::onAdsInterstitialFailed() { post(Report::InterstitialFailed); }
void AdsManager::onAdsVideoReady() { post(Report::VideoReady); }
void AdsManager::onAdsVideoStarted() { post(Report::VideoStarted); }
void AdsManager::onAdsVideoReward() { post(Report::VideoReward); }
void AdsManager::onAdsVideoClosed() { post(Report::VideoClosed); }
void AdsManager::onAdsVideoFailed() { post(Report::VideoFailed); }
