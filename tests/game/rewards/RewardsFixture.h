// The reward screens' tests: the main scene fixture with a cloud service that answers when told,
// helpers to set the date on the manual clock and to put a day's log-in bonus up.
#pragma once

#include <memory>
#include <string>

#include "engine/base/MainThread.h"
#include "platform/GameServices.h"
#include "support/FakeGameServices.h"
#include "support/MainSceneFixture.h"

class RewardsTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        auto fake = std::make_unique<FakeGameServices>();
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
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
};
