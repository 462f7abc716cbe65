// Game: events of the device side. They may arrive on any thread; each is handled on the main
// thread, in the order of arrival, and reads the game state only there.
#include <string>

#include "ads/AdsManager.h"
#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SocialShareListener.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"
#include "core/BuildSettings.h"
#include "engine/platform/OpenUrl.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "platform/GameServices.h"
#include "platform/LocaleManager.h"

namespace {
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

void Game::onCommonCallback(const std::string& tag, const std::string& value) {
    // Tags are matched by containment, in this order; the first match decides.
    if (contains(tag, "GameShare")) {
        const bool shared = value == "1";
        // The listener is looked up when the task runs: the scene that was registered when the
        // event arrived may have been replaced by then.
        engine::runOnMainThread([shared] {
            SocialShareListener* listener = Game::getInstance()->getSocialShareListener();
            if (!listener) return;
            if (shared) {
                listener->onSocialShareSuccess();
            } else {
                listener->onSocialShareFailed();
            }
        });
        return;
    }
    if (contains(tag, "UserConsent") || contains(tag, "GameCenter_Rank")) return;
    if (contains(tag, "SocialMedia")) {
        // The player accepted the invitation to the social-media page: never show it again.
        if (value == "1")
            engine::runOnMainThread([] {
                DataManager::getInstance()->saveData(KEY_SOCIAL_MEDIA_PROMOTION_SHOW_COUNT, 3, false);
            });
        return;
    }
}

void Game::onPermissionUpdated(int, bool) {}

void Game::onDownloadStateChanged(int) {}

void Game::onDownloadProgressUpdated(long long, long long, long long, float) {}

// --- Game services ------------------------------------------------------------------------------

namespace {
// The plug-in, or null when it is absent (the China release has none).
GameServicesPlugin* services() {
    if (CommonFunction::getInstance()->isChinaRelease()) return nullptr;
    return GameServicesPlugin::get();
}
}  // namespace

void Game::initAds() {
    if (adsInitialised) return;
    adsInitialised = true;
    traceCall("Game::initAds");
    auto* ads = AdsManager::getInstance();
    const bool china = CommonFunction::getInstance()->isChinaRelease();
    if (!ads->loadConfigFile(china ? AdsManager::kConfigFileChina : AdsManager::kConfigFile)) return;
    ads->initCrossPromotionAd();

    // The device's own language decides, not the one the player chose in the game.
    const auto* app = engine::Application::getInstance();
    const bool japanese = !china && app && app->getCurrentLanguage() == engine::LanguageType::Japanese;
    const float x = SCREEN_CENTER.x;
    const float bottomY = SCREEN_SAFE_BOTTOM + 50;
    // The medium rectangle of the rest pop-up: low on the screen in the Chinese-market build,
    // a little below the centre elsewhere.
    const float rectangleY = china ? SCREEN_SAFE_BOTTOM + 250 : SCREEN_CENTER.y - 20;
    const float sw = SCREEN_SIZE.width, sh = SCREEN_SIZE.height;
    const float fw = SCREEN_GL_SIZE.width, fh = SCREEN_GL_SIZE.height;
    ads->initAnyThink();
    if (japanese) {
        ads->initAdGeneration();
        ads->createBannerAdGeneration(0, "banner", x, bottomY, 320, 50, sw, sh, fw, fh, false);
        ads->createBannerAdGeneration(1, "iab", x, rectangleY, 300, 250, sw, sh, fw, fh, true);
    } else {
        ads->createBannerAnyThink(0, "banner", x, bottomY, 320, 50, sw, sh, fw, fh, false);
        ads->createBannerAnyThink(1, "iab", x, rectangleY, 300, 250, sw, sh, fw, fh, true);
    }
    ads->createInterstitialAnyThink("default", false);
    ads->createVideoAnyThink("default");
}

void Game::signInGameCenter() {
    if (auto* plugin = services()) plugin->signIn();
}

bool Game::isSignedInGameCenter() const {
    auto* plugin = services();
    return plugin && plugin->isSignedIn();
}

void Game::loadFromCloud() {
    auto* data = DataManager::getInstance();
    if (auto* plugin = services()) {
        plugin->loadAllSavedGames(data->runningCloudRequest());
        return;
    }
    // Without a plug-in no answer would ever come: end the request now.
    data->onCloudLoaded(data->runningCloudRequest(), false,
                        LocaleManager::getInstance()->getString("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED", ""));
}

// The plug-in's answers arrive on its own thread and are handed to the save store on the main
// thread, in the order they came, with the number of the request they answer.
void Game::onSaveGameData(int request, bool success, const std::string& message) {
    engine::runOnMainThread([request, success, message] {
        DataManager::getInstance()->onCloudSaved(request, success, message);
    });
}

void Game::onLoadGameData(int request, const SavedGame* game, const std::string& error) {
    // Copied here: the plug-in's saved game lives only for the call. The data is taken with its
    // length and read as text up to its first zero byte.
    if (!error.empty()) {
        engine::runOnMainThread([request, error] { DataManager::getInstance()->onCloudLoaded(request, false, error); });
    } else if (!game) {
        engine::runOnMainThread([request] { DataManager::getInstance()->onCloudLoaded(request, true, ""); });
    } else {
        std::string data = game->data.substr(0, game->data.find('\0'));
        engine::runOnMainThread([request, name = game->name, data = std::move(data)] {
            DataManager::getInstance()->onCloudData(request, name, data);
        });
    }
}

void Game::review() {
    if (CommonFunction::getInstance()->isChinaRelease()) return;
    const std::string store = BuildSettings::get("storeUrl");
    if (store.empty()) return;
    engine::openUrl(store + "/store/apps/details?id=" +
                    engine::percentEncode(CommonFunction::getInstance()->getPackageName()));
}
