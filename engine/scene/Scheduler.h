// The per-frame scheduler: node updates in the order they were scheduled, then keyed timers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // A keyed timer; `target` may be null for timers that belong to no node. `repeat` is the
    // number of runs after the first (-1: forever); interval 0 runs every frame.
    void schedule(Callback callback, Node* target, float interval, int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    void update(float dt);

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        float interval = 0;
        int repeat = -1;
        float delay = 0;
        double elapsed = 0;
        bool delayDone = false;
        int runs = 0;
        bool removed = false;
    };
    Timer* find(const std::string& key, const Node* target) const;
    void compact();

    std::vector<Node*> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace engine
