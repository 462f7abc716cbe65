// A frame animation: frames shown in order, each for the same delay, played a number of times.
// Animations are reference counted so a unit can build its walk once and keep it.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Loops that never end.
    static constexpr unsigned kLoopForever = std::numeric_limits<unsigned>::max();

    static Animation* create();
    // Null frames (a missing picture) become the placeholder frame.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0,
                                             unsigned loops = 1);
    // The frames named by `pattern` with the numbers 0 ... count - 1 put in (one conversion of
    // an int, as in "box_%02d.png"), from the frame cache, each shown for `delay` seconds.
    static Animation* createWithNumberedFrames(const char* pattern, int count, float delay);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops);
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    // A frame by name from the frame cache (the placeholder, logged once, when missing).
    void addSpriteFrameWithName(const std::string& name);
    // A whole picture file as a frame.
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }

    void setDelayPerUnit(float delay) { delay_ = delay < 0 ? 0 : delay; }
    float getDelayPerUnit() const { return delay_; }
    // One pass through the frames.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    // kLoopForever (or -1 passed as unsigned) plays until stopped.
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // When set, the sprite shows its frame from before the animation once it ends or stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    ~Animation() override;

private:
    std::vector<SpriteFrame*> frames_;  // retained
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
