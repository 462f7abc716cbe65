// How the game's nodes are made: the engine's own init, then the node's setup with the
// arguments of its create(). The node comes back autoreleased, or null when either step failed.
#pragma once

#include <utility>

template <class T, class... Args>
T* createAndSetUp(Args&&... args) {
    auto* node = new T();
    if (node->init() && node->setup(std::forward<Args>(args)...)) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}
