// One finger on the screen, from the moment it lands until it lifts. Locations are in design
// units with the origin at the bottom left, the space of the running scene.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch final : public Ref {
public:
    static Touch* create(int id, const Vec2& location) {
        auto* touch = new Touch();
        touch->id_ = id;
        touch->start_ = touch->previous_ = touch->location_ = location;
        touch->autorelease();
        return touch;
    }

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    // Where the finger was at the previous event of this touch (at the start, where it landed).
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // The location in the node's own space (its origin at the bottom left of its content).
    Vec2 getLocationInNode(const Node* node) const { return node->convertToNodeSpace(location_); }

    // Called by the dispatcher as the finger moves.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch() = default;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

// True when the point (design units) falls on the node's content rectangle, however the node
// and its parents are placed, scaled and turned. The usual hit test of a listener.
inline bool isPointInNode(const Node* node, const Vec2& point) {
    Vec2 local = node->convertToNodeSpace(point);
    const Size& size = node->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
