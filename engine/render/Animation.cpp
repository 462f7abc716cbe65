/*
 * Builds lists of frames and holds a reference to each until the animation is destroyed. Every way
 * of adding a frame ends in addSpriteFrame, which replaces null with the placeholder, so the
 * destructor and clone can use frames_ without null checks.
 */
#include "engine/render/Animation.h"

#include <cstdio>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delay, loops);
}

// A count of 0 or less gives an animation without frames.
Animation* Animation::createWithNumberedFrames(const char* pattern, int count, float delay) {
    Animation* animation = create();
    for (int i = 0; i < count; ++i) {
        char name[128];
        // Names are cut at 127 characters to fit the buffer.
        std::snprintf(name, sizeof name, pattern, i);
        animation->addSpriteFrameWithName(name);
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    // Goes through the setter so that a negative delay becomes 0.
    setDelayPerUnit(delay);
    loops_ = loops;
    return true;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

Animation* Animation::clone() const {
    // The copy shares the frame objects and retains each again, so either animation can go first.
    // The restore flag is not an init argument and is copied separately.
    Animation* copy = createWithSpriteFrames(frames_, delay_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) frame = SpriteFrameCache::getInstance()->getPlaceholderFrame();
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    addSpriteFrame(texture ? SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()))
                           : nullptr);
}

}  // namespace engine
