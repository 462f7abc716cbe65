// Delivers touches to listeners attached to nodes.
#pragma once

namespace engine {

class Node;

class EventDispatcher {
public:
    void removeEventListenersForTarget(Node* target);
};

}  // namespace engine
