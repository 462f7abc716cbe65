// The fixture every game test shares: a fresh director with a chosen frame, an in-memory
// settings store, a manual clock in a fixed time zone, a scriptable device side, and fresh game
// singletons; every call into the device side and the stand-in services is recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "support/FakeCommonFunction.h"

class GameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Local time of the manual clock (UTC+9, no daylight saving).
    void setLocalTime(int year, int month, int day, int hour, int minute, int second = 0);
    // Rebuilds the director for a device frame (before Game is built, which reads the screen).
    void setFrame(engine::Size pixels);
    // Builds Game afresh over the services as they stand; the previous one is dropped.
    void rebuildGame();
    // As when the process ends and starts again: the queued main-thread work is run and every
    // game singleton is dropped (the plug-ins included); the store, the clock and the device
    // side stay as they are.
    void restartGame();
    // Calls recorded so far, and the position of the first one equal to `call` (-1 if absent).
    const std::vector<std::string>& calls() const { return *calls_; }
    int indexOf(const std::string& call) const;
    void clearCalls() { calls_->clear(); }
    // A value as it stands in the store, or "" when absent.
    std::string stored(const std::string& key) const;

    static constexpr int32_t kUtcOffset = 9 * 3600;
    std::shared_ptr<engine::ManualClock> clock;
    FakeCommonFunction* bridge = nullptr;  // owned by CommonFunction

private:
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
};
