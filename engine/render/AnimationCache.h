// Animations kept by name for reuse.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void resetInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged once) when there is none by that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

    ~AnimationCache();

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
