// The pop-in and pop-out of every pop-up. A pop-up counts as closed while its scale is 0, so
// the pop-out leaves the node visible at scale 0.
#pragma once

namespace engine {
class Node;
}

class AnimationManager {
public:
    // Hidden and at scale 0 at once; after `delay` seconds shown and scaled to 1 in `duration`
    // seconds with a back-out ease. A duration of -1 means 0.4 seconds.
    static void scaleUpWithBackOut(engine::Node* node, float delay, float duration);
    // After `delay` seconds, scaled to 0 in `duration` seconds with a back-in ease. A duration
    // of -1 means 1/3 second.
    static void scaleDownWithBackIn(engine::Node* node, float delay, float duration);

    // The tag both animations run under: a new one replaces one still running on the node, so
    // a pop-up reopened while it closes ends open.
    static constexpr int kActionTag = 0x4a4d;
};
