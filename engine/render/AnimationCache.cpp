/*
 * Keeps animations by name in one instance made on first use. Adding under a name already present
 * replaces the earlier entry.
 */
#include "engine/render/AnimationCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Animation.h"

namespace engine {
namespace {

std::unique_ptr<AnimationCache>& instanceSlot() {
    static std::unique_ptr<AnimationCache> instance;
    return instance;
}

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AnimationCache());
    return slot.get();
}

// Leaves the slot empty; the next getInstance starts a new cache without animations.
void AnimationCache::resetInstance() { instanceSlot().reset(); }

// Defined here, where Animation is a complete type, because the header only declares it and
// destroying the map releases its entries.
AnimationCache::~AnimationCache() = default;

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Null is ignored and leaves an existing entry as it was.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        logOnce("missing animation:" + name, "missing animation: " + name);
        return nullptr;
    }
    return it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAllAnimations() { animations_.clear(); }

}  // namespace engine
