/*
 * Tasks from any thread collect in one mutex-guarded queue, and a drain swaps the whole queue out
 * and runs the tasks in order on its caller's thread.
 */
#include "engine/base/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::mutex gQueueMutex;
std::vector<std::function<void()>> gQueue;
std::atomic<bool> gHaveMainThread{false};
std::thread::id gMainThread;

}  // namespace

void runOnMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(gQueueMutex);
    gQueue.push_back(std::move(task));
}

int drainMainThreadQueue() {
    if (!gHaveMainThread.load()) setMainThread();
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so a running task can queue more work without
        // deadlocking.
        std::lock_guard lock(gQueueMutex);
        batch.swap(gQueue);
    }
    for (auto& task : batch) task();
    return static_cast<int>(batch.size());
}

void setMainThread() {
    gMainThread = std::this_thread::get_id();
    gHaveMainThread.store(true);
}

bool isMainThread() {
    // Until some thread is marked, every caller counts as main.
    return !gHaveMainThread.load() || std::this_thread::get_id() == gMainThread;
}

}  // namespace engine
