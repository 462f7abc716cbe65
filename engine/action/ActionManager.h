// Steps the actions of every running node once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    // Forgets a node that is being destroyed.
    void forgetTarget(Node* target);
    void update(float dt);
    size_t targetCount() const;

private:
    void detach(Node* target, size_t index);
    void stepActions(Node* target, float dt);
    void dropTarget(size_t index);
    void prefetchAhead(size_t index) const;
    void compact();

    std::vector<Node*> targets_;  // null entries are holes, closed now and then
    bool updating_ = false;
    size_t holes_ = 0;
};

}  // namespace engine
