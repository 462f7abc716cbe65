/*
 * Gives a game test its own world: SetUp installs an in-memory store, a manual clock and a fake
 * device side before it resets the game singletons, so a game built later finds these services.
 * Calls reported to the trace sink join one list, which tests search by position. TearDown takes
 * it all down again.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/GameManagers.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"

void GameFixture::SetUp() {
    engine::Director::resetInstance();
    engine::FileUtils::resetInstance();
    engine::SettingsStore::installShared(engine::SettingsStore::openInMemory());
    clock = std::make_shared<engine::ManualClock>(0, kUtcOffset);
    engine::Clock::install(clock);
    setLocalTime(2024, 4, 13, 10, 0);
    auto fake = std::make_unique<FakeCommonFunction>();
    // Taken before the move empties `fake`. It goes stale once something else is installed, so
    // TearDown nulls it.
    bridge = fake.get();
    CommonFunction::install(std::move(fake));
    resetGameManagers();
    // The sink keeps its own share of the list, so the list lives as long as the sink does.
    auto calls = calls_;
    setCallTraceSink([calls](std::string_view call) { calls->emplace_back(call); });
}

void GameFixture::TearDown() {
    setCallTraceSink({});
    engine::drainMainThreadQueue();
    // The running scene ends first: its exit still reads the game it was built over.
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
    resetGameManagers();
    CommonFunction::install(nullptr);
    bridge = nullptr;
    engine::Clock::install(nullptr);
    engine::SettingsStore::closeShared();
    engine::Director::resetInstance();
    engine::FileUtils::resetInstance();
    engine::AutoreleasePool::current().clear();
}

void GameFixture::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    // The clock holds UTC: 10:00 local less 32400 seconds is 01:00 UTC.
    clock->set(static_cast<double>(engine::epochFromUtc(year, month, day, hour, minute, second) - kUtcOffset));
}

void GameFixture::setFrame(engine::Size pixels) {
    engine::Director::resetInstance();
    engine::Director::getInstance()->setFrameSize(pixels);
}

void GameFixture::rebuildGame() {
    Game::resetInstance();
    DataManager::resetInstance();
}

void GameFixture::restartGame() {
    // Work queued by the old game runs before its singletons go.
    engine::drainMainThreadQueue();
    resetGameManagers();
}

int GameFixture::indexOf(const std::string& call) const {
    auto it = std::find(calls_->begin(), calls_->end(), call);
    // -1 is below every real position, so a test of order must also check that the call is
    // present.
    return it == calls_->end() ? -1 : static_cast<int>(it - calls_->begin());
}

std::string GameFixture::stored(const std::string& key) const {
    return engine::SettingsStore::shared().getString(key, "");
}
