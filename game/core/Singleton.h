// The storage behind the game's managers: built on first use (safe from any thread), kept for
// the life of the process, and rebuildable for tests, which reset a manager so that the next
// getInstance() builds a fresh one over fresh services (a temporary store, a manual clock).
#pragma once

#include <atomic>
#include <mutex>

template <class T>
class SingletonSlot {
public:
    // Returns the instance, building it with `make()` (which returns a new T) the first time.
    template <class Make>
    T* get(Make make) {
        if (T* p = instance_.load(std::memory_order_acquire)) return p;
        std::lock_guard lock(mutex_);
        T* p = instance_.load(std::memory_order_relaxed);
        if (!p) {
            p = make();
            instance_.store(p, std::memory_order_release);
        }
        return p;
    }
    T* peek() const { return instance_.load(std::memory_order_acquire); }
    // Destroys the instance. Only for tests and only while no other thread uses it.
    void reset() {
        std::lock_guard lock(mutex_);
        delete instance_.exchange(nullptr);
    }

private:
    std::atomic<T*> instance_{nullptr};
    std::mutex mutex_;
};
