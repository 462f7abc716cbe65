// GameApplication: launch · background · foreground · the headless run's summary.
#include "core/GameApplication.h"

#include "engine/scene/Director.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "battle/Battlefield.h"
#include "core/BuildSettings.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostHooks.h"
#include "persistence/DataManager.h"
#include "persistence/TimeManager.h"
#include "platform/AttributionAnalytics.h"
#include "platform/AudioManager.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"
#include "platform/NotificationManager.h"
#include "platform/WebService.h"
#include "rewards/GachaDraw.h"
#include "rewards/QuestManager.h"
#include "scenes/GameScene.h"
#include "scenes/SceneLog.h"
#include "scenes/SplashScene.h"
#include "engine/scene/Transition.h"

namespace {

constexpr char kDailyReminder[] = "DAILY_2100";
constexpr char kDayOneReminder[] = "DAY_1";
constexpr int kMinutesPerDay = 1440;

std::string jsonText(const std::string& text) { return "\"" + text + "\""; }

// Members of the headless run's closing line.
std::vector<std::pair<std::string, std::string>> gameSummary() {
    const Game* game = Game::getInstance();
    return {{"tower", std::to_string(game->curTower)},
            {"topFloor", std::to_string(game->curTopFloor)},
            {"allRdTopFloor", std::to_string(game->allRdTopFloor)},
            {"lastBoss", std::to_string(game->lastBoss)},
            {"heroLevel", std::to_string(game->heroLevel)},
            {"coin", jsonText(game->coin.toNumString())},
            {"diamond", std::to_string(game->diamond)}};
}

// The daily offers and what is heard: the log-in bonus's day and whether it was taken, the
// last log-in date, whether today's trade is done, the current track and the effects started.
std::vector<std::pair<std::string, std::string>> dailySummary() {
    const Game* game = Game::getInstance();
    const auto* audio = AudioManager::getInstance();
    const auto track = audio->currentBgm();
    return {{"loginBonusDay", std::to_string(game->loginBonusDayCount)},
            {"loginBonusReceived", game->loginBonusReceived ? "true" : "false"},
            {"loginDate", std::to_string(game->loginDate)},
            {"tradedToday", game->tradeCoinTraded ? "true" : "false"},
            {"bgm", track ? jsonText(track->name) : "null"},
            {"sfxStarted", std::to_string(audio->getSfxStartedCount())}};
}

// The scene on stage: its name (the class's), the panel or pop-up in front of the main scene, and
// whether its battle has started.
std::vector<std::pair<std::string, std::string>> sceneSummary() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) running = transition->getIncomingScene();
    std::vector<std::pair<std::string, std::string>> members;
    members.emplace_back("scene", running ? jsonText(running->getName()) : "null");
    auto* main = dynamic_cast<GameScene*>(running);
    const std::string panel = main ? main->openPanelName() : "";
    members.emplace_back("openPanel", panel.empty() ? "null" : jsonText(panel));
    members.emplace_back("battleStarted", Game::getInstance()->battleStarted ? "true" : "false");
    return members;
}

}  // namespace

std::unique_ptr<engine::Application> createGameApplication() {
    return std::make_unique<GameApplication>();
}

engine::ResolutionPolicy GameApplication::resolutionPolicyFor(engine::Size frame) {
    return engine::Director::fixedPolicyForFrame(frame, {kDesignWidth, kDesignHeight});
}

int64_t GameApplication::lastSaveTimeFrom(const std::string& text, int64_t now) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && value > 0 ? value : now;
}

int GameApplication::dailyReminderDelayMinutes(int hour, int minute) {
    // 2700 minutes are 45 hours: from any moment of today, 21:00 of tomorrow.
    return 2700 - 60 * (hour % 24) - minute;
}

int GameApplication::dailyReminderDelayMinutes(const engine::Clock& clock, int64_t now) {
    const engine::LocalTime local = clock.localTime(now);
    const int delay = dailyReminderDelayMinutes(local.hour, local.minute);
    // 21:00 of tomorrow if the offset from UTC stayed as it is now; a change of offset before
    // then brings 21:00 that much sooner (clocks put forward) or later (put back).
    const int64_t unchanged = now - local.second + int64_t{delay} * 60;
    const int32_t shift = local.utcOffsetSeconds - clock.localTime(unchanged).utcOffsetSeconds;
    return delay + shift / 60;
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

// --- Launch ----------------------------------------------------------------------------------------

bool GameApplication::applicationDidFinishLaunching() {
    // A build that cannot keep saves stops here, before anything is read or written.
    launchFailure = BuildSettings::launchProblem();
    if (!launchFailure.empty()) {
        engine::log(engine::LogLevel::Error, "the game cannot start: " + launchFailure);
        return false;
    }
    // The host has made the window (titled "Quenmoor") and told the director its frame.
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      resolutionPolicyFor(director->getFrameSize()));
    // Every picture and data file of the game is named relative to "artworks" or the root.
    engine::FileUtils::getInstance()->addSearchPath("artworks");

    // The only hosts the game's requests may reach: the maker's service and the ad pictures'.
    WebService::allowConfiguredHosts();

    auto* analytics = AttributionAnalytics::getInstance();
    analytics->setDeveloperKey(BuildSettings::get("analyticsKey"));
    analytics->start();

    Game::getInstance()->initInstance();
    NotificationManager::getInstance()->cancelAllNotifications();
    TimeManager::getInstance()->resume();
    director->runWithScene(SplashScene::create());
    engine::addSummaryProvider("game", &gameSummary);
    engine::addSummaryProvider("battle", &Battlefield::summaryMembers);
    engine::addSummaryProvider("scene", &sceneSummary);
    engine::addSummaryProvider("daily", &dailySummary);
    engine::addSummaryProvider("quests", &QuestManager::summaryMembers);
    engine::addSummaryProvider("ads", &AdsManager::summaryMembers);
    engine::addSummaryProvider("collections", &collectionSummaryMembers);
    engine::addSummaryProvider("flow", &flowSummary);
    engine::addSummaryProvider("progress", &GameScene::progressSummary);
    return true;
}

// --- Background ------------------------------------------------------------------------------------

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    AdsManager::getInstance()->pause();
    TimeManager::getInstance()->pause();

    const engine::Clock& clock = engine::Clock::get();
    const int64_t now = clock.now();
    const std::string nowText = std::to_string(now);

    auto* locale = LocaleManager::getInstance();
    const std::string dailyText =
        locale->getString("TEXT_NOTIFICATION_DAILY_2100", {engine::Random::next() % 2}, "");
    const std::string dayOneText =
        locale->getString("TEXT_NOTIFICATION_DAY_1", {engine::Random::next() % 8}, "");

    auto* notifications = NotificationManager::getInstance();
    notifications->scheduleNotification(dailyText, kDailyReminder,
                                        dailyReminderDelayMinutes(clock, now), 0, true,
                                        kMinutesPerDay);
    notifications->scheduleNotification(dayOneText, kDayOneReminder, kMinutesPerDay, 0, false, 0);

    // The process may be killed from here on without notice: everything is saved now, and
    // the absence is measured from this save.
    Game* game = Game::getInstance();
    game->autoSave();
    game->lastSaveTime =
        lastSaveTimeFrom(DataManager::getInstance()->loadData(LAST_SAVE_TIME_KEY, nowText, true), now);

    AttributionAnalytics::getInstance()->onEnterBackground();
}

// --- Foreground ------------------------------------------------------------------------------------

void GameApplication::applicationWillEnterForeground() {
    CommonFunction::getInstance()->setAppSession(true);
    engine::Director::getInstance()->startAnimation();
    AdsManager::getInstance()->resume();
    TimeManager::getInstance()->resume();
    NotificationManager::getInstance()->cancelAllNotifications();

    Game* game = Game::getInstance();
    game->showSocialMediaPromotion();
    // Offline rewards only for players who have finished the tutorial and the opening.
    if (game->tutorFinished && game->openingFinished) {
        game->updateGameValue();
        game->actionDuringSleep();
    }
    if (game->getDateTxt() > game->loginDate) game->dailyLogin();

    AttributionAnalytics::getInstance()->start();
}
