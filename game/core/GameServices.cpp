// Game: events of the device side. They may arrive on any thread; each is handled on the main
// thread, in the order of arrival, and reads the game state only there.
#include <string>

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SocialShareListener.h"
#include "engine/base/MainThread.h"
#include "persistence/DataManager.h"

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
