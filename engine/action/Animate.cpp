/*
 * Turns time into a frame index and gives the sprite a new frame only when that index changes. The
 * duration is fixed in init; stepping then goes through the base class to update, which picks the
 * frame. The animation is retained for the action's whole life, the sprite's original frame only
 * from start to stop.
 */
#include "engine/action/Animate.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation->retain();
    animation_ = animation;
    if (animation->getLoops() == Animation::kLoopForever)
        return initWithDuration(std::numeric_limits<float>::max());
    // Four frames of 0.1 s played twice last 0.1 * 4 * 2 = 0.8 s.
    double duration = static_cast<double>(animation->getDelayPerUnit()) *
                      static_cast<double>(animation->frameCount()) * animation->getLoops();
    return initWithDuration(static_cast<float>(duration));
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // -1 matches no index, so update(0) below sets a frame on a restart too. The original frame
    // must be read before that call, or it would be the animation's own first frame.
    current_ = -1;
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
    // The first frame shows at once, not one step late.
    update(0);
}

float Animate::step(float dt) {
    // While stepping, the exact elapsed time is known; update(t) alone (from an easing, say)
    // has only the fraction.
    stepping_ = true;
    float leftover = ActionInterval::step(dt);
    stepping_ = false;
    return leftover;
}

void Animate::update(float t) {
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const size_t n = frames.size();
    const bool forever = animation_->getLoops() == Animation::kLoopForever;
    const double delay = animation_->getDelayPerUnit();
    size_t index;
    // A delay of 0 would divide by zero below, so it goes straight to the last frame.
    if ((!forever && t >= 1.0f) || delay <= 0) {
        index = n - 1;
    } else {
        // An endless animation lasts the largest float, which makes one second a fraction near
        // 3e-39, too small for full float precision; elapsed_ avoids that loss.
        double time = stepping_ ? elapsed_ : static_cast<double>(t) * duration_;
        // Times summed from frame lengths land a hair short of a boundary; count those as on it.
        auto k = static_cast<unsigned long long>(std::floor((time + kActionTimeEpsilon) / delay));
        // With 3 frames of 0.1 s, a time of 0.35 s gives k = 3, which wraps to frame 0.
        index = static_cast<size_t>(k % n);
    }
    if (static_cast<int>(index) != current_) {
        current_ = static_cast<int>(index);
        sprite_->setSpriteFrame(frames[index]);
    }
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
