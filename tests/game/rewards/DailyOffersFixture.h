// The reward screens' tests: the main scene fixture with a cloud service that answers when told,
// helpers to set the date on the manual clock and to put a day's log-in bonus up.
#pragma once

#include <memory>
#include <string>

#include "engine/base/MainThread.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"
#include "platform/GameServices.h"
#include "support/FakeGameServices.h"
#include "support/MainSceneFixture.h"

class OffersTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        auto fake = std::make_unique<FakeGameServices>();
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
        previousOpener = engine::installUrlOpener(opener);
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::installUrlOpener(previousOpener);
    }

    // A player past the tutorial and the opening who has never logged in (a first start).
    void saveFinishedPlayerWithoutLogIn() {
        save(TUTOR_FINISHED_KEY, true);
        save(TUTOR_INDEX_KEY, 25);
        save(OPENING_FINISHED_KEY, true);
    }
    // As when the process ends and the player starts the game again.
    void restart() {
        engine::Director::resetInstance();
        restartGame();
        launch();
    }
    // A trip to the background, during which `moveClock` changes the device's clock.
    template <class MoveClock>
    void goAway(MoveClock moveClock) {
        app.applicationDidEnterBackground();
        engine::Director::getInstance()->mainLoop(0);
        moveClock();
        app.applicationWillEnterForeground();
        runFrames(2);
    }
    // Sets the manual clock to a local time in a zone given in hours from UTC.
    void setLocalTimeInZone(int zoneHours, int year, int month, int day, int hour, int minute, int second = 0) {
        clock->setUtcOffset(zoneHours * 3600);
        clock->set(static_cast<double>(engine::epochFromUtc(year, month, day, hour, minute, second) -
                                       int64_t{zoneHours} * 3600));
    }

    // A finished player whose bonus of `day` is up today (the date already counted).
    void saveBonusDue(int day) {
        saveFinishedPlayer();
        save(LOGIN_BONUS_DAY_COUNT_KEY, day);
        save(LOGIN_BONUS_RECEIVED_KEY, false);
    }
    // The date as the game writes it, yyyymmdd, on the manual clock now.
    static int today() {
        const engine::LocalTime t = engine::Clock::get().localNow();
        return t.year * 10000 + t.month * 100 + t.day;
    }
    // What the main thread has queued, and what those tasks queue in turn.
    static void drain() {
        for (int i = 0; i < 4; ++i) engine::drainMainThreadQueue();
    }

    FakeGameServices* services = nullptr;  // owned by GameServicesPlugin
    std::shared_ptr<engine::RecordingUrlOpener> opener = std::make_shared<engine::RecordingUrlOpener>();
    std::shared_ptr<engine::UrlOpener> previousOpener;
};
