/*
 * Checks the queue that carries tasks from other threads to the main thread. Draining runs the
 * tasks waiting at that moment, returns how many ran and marks the calling thread as the main one.
 * Each test therefore drains first, which also clears anything left from earlier.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"

using namespace engine;

namespace {

TEST(MainThread, TasksFromEveryThreadRunOnTheDrainingThreadInTheOrderEachThreadSentThem) {
    drainMainThreadQueue();
    constexpr int kThreads = 8, kTasks = 500;
    // One list for each sender. The tasks that fill them all run on the draining thread, so no
    // lock is needed.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the thread runs. The task
        // inside copies i for the same reason.
        senders.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                runOnMainThread([&, t, i] {
                    if (!isMainThread()) offMain++;
                    seen[t].push_back(i);
                });
            }
        });
    }
    int ran = 0;
    // Draining while the senders are still at work, as the director does every frame.
    while (ran < kThreads * kTasks) {
        ran += drainMainThreadQueue();
        std::this_thread::yield();
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(ran, kThreads * kTasks);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks)) << t;
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
    EXPECT_EQ(drainMainThreadQueue(), 0);
}

TEST(MainThread, ATaskQueuedByATaskWaitsForTheNextFrame) {
    drainMainThreadQueue();
    int depth = 0;
    // The task queues itself again while the queue is being drained, so a drain that also ran new
    // tasks would reach depth 3 at once instead of 1.
    std::function<void()> again = [&] {
        ++depth;
        if (depth < 3) runOnMainThread(again);
    };
    runOnMainThread(again);
    runOnMainThread(nullptr);  // nothing to run: dropped
    EXPECT_EQ(drainMainThreadQueue(), 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(drainMainThreadQueue(), 1);
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(drainMainThreadQueue(), 1);
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(drainMainThreadQueue(), 0);
}

TEST(MainThread, OtherThreadsAreNotTheMainThread) {
    drainMainThreadQueue();  // marks this thread, as the director's first frame does
    EXPECT_TRUE(isMainThread());
    bool other = true;
    // Joining before the check makes the write to other visible here. It starts as true, so false
    // can only come from the thread.
    std::thread([&] { other = isMainThread(); }).join();
    EXPECT_FALSE(other);
}

}  // namespace
