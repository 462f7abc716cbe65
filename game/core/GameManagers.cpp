/*
 * Tears down the game's shared objects one after another on the calling thread, from Game down to
 * the plug-in holders. It creates nothing itself, so a manager added to the game needs its own
 * line here or its state carries over into the next case.
 */
#include "core/GameManagers.h"

#include "ads/AdsManager.h"
#include "core/Game.h"
#include "persistence/DataManager.h"
#include "persistence/TimeManager.h"
#include "platform/AttributionAnalytics.h"
#include "platform/AudioManager.h"
#include "platform/ConsentManager.h"
#include "platform/GameServices.h"
#include "platform/HapticManager.h"
#include "platform/LocaleManager.h"
#include "platform/NetworkManager.h"
#include "platform/NotificationManager.h"
#include "platform/PluginKit.h"
#include "platform/ZEROV.h"

void resetGameManagers() {
    // The game first: its destructor may still speak to the managers below.
    Game::resetInstance();
    DataManager::resetInstance();
    NotificationManager::resetInstance();
    AdsManager::resetInstance();
    TimeManager::resetInstance();
    LocaleManager::resetInstance();
    AudioManager::resetInstance();
    ZEROV::resetInstance();
    ConsentManager::resetInstance();
    HapticManager::resetInstance();
    NetworkManager::resetInstance();
    AttributionAnalytics::resetInstance();
    PluginKit::reset();
    // Game reaches this plug-in through GameServicesPlugin::get(), so it is dropped only after
    // Game is gone.
    GameServicesPlugin::reset();
}
