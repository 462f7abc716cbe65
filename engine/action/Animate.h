// Plays a frame animation on a sprite. The frame shown after a time T is frame floor(T / delay)
// (modulo the frame count while looping), whatever the frame length, so an animation inside a
// sequence changes frames at exactly the times its delays add up to.
#pragma once

#include <cstddef>

#include "engine/action/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate final : public ActionInterval {
public:
    // Null when the animation is null.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_; }
    // The index of the frame shown, or -1 before the first.
    int getCurrentFrameIndex() const { return current_; }

    ~Animate() override;

private:
    Animation* animation_ = nullptr;      // retained
    Sprite* sprite_ = nullptr;            // the target, when it is a sprite
    SpriteFrame* originalFrame_ = nullptr;  // retained while running, when it is restored
    int current_ = -1;
    bool stepping_ = false;
};

}  // namespace engine
