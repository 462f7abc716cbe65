/*
 * Drives each frame and owns the services that scenes use. A requested scene waits in next_ until
 * the next frame starts; then actions and timers run, the running scene is visited into a draw
 * list, and a backend presents it. The director holds one reference to the running scene and one
 * to the pending scene, and gives them up as scenes change. The second half fits the design
 * resolution into the window and converts points between the two; its results are recomputed
 * whenever either size or the policy changes.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}

}  // namespace

Director* Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new Director());
    return slot.get();
}

void Director::resetInstance() {
    auto& slot = instanceSlot();
    if (!slot) return;
    // The scene leaves and the pool empties before the services are reset, so exit callbacks and
    // destructors still find them as they were.
    slot->endRunningScene();
    AutoreleasePool::current().clear();
    // Objects still alive elsewhere keep talking to the services; rebuild them in place.
    slot->scheduler_->unscheduleAll();
    slot->eventDispatcher_->removeAllEventListeners();
    slot->eventDispatcher_->setEnabled(true);
    slot->animating_ = true;
    slot->totalFrames_ = 0;
    slot->totalTime_ = 0;
    slot->backend_ = nullptr;
    slot->drawList_.clear();
    slot->frameSize_ = {640, 1024};
    // The frame size must be set first, because this call recomputes the viewport from it.
    slot->setDesignResolutionSize(640, 1024, ResolutionPolicy::ShowAll);
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    updateViewport();
}

Director::~Director() { endRunningScene(); }

void Director::endRunningScene() {
    // A pending scene was retained but has not been entered by the director, so it is only
    // released, with no exit callbacks.
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* scene = running_;
        // Clearing the pointer before the callbacks means that code they run no longer sees this
        // scene as the running one.
        running_ = nullptr;
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
        scene->release();
    }
}

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) return;
    scene->retain();
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    // Retaining the new scene before releasing the old request keeps it alive when both are the
    // same object. The latest request in a frame wins.
    if (next_) next_->release();
    next_ = scene;
}

void Director::applyNextScene() {
    Scene* incoming = next_;
    // Emptied before any callback runs, so a replaceScene made from onExit or onEnter is kept for
    // the following frame.
    next_ = nullptr;
    Scene* outgoing = running_;
    auto* transition = dynamic_cast<TransitionScene*>(incoming);
    if (transition) {
        // The outgoing scene keeps running under the transition until it hands over.
        transition->setOutgoingScene(outgoing);
        outgoing->release();
    } else if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        outgoing->release();
    }
    running_ = incoming;
    // A scene that is already running must not be entered a second time.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::transitionFinished(TransitionScene* transition, Scene* incoming) {
    // A report from a transition that is no longer the running scene is ignored, which also covers
    // a second report from the same one.
    if (running_ != transition || !incoming) return;
    // The director takes its own reference before the transition is cleaned up and released, since
    // that may drop the reference the transition held.
    incoming->retain();
    running_ = incoming;
    transition->onExit();
    transition->cleanup();
    transition->release();
}

// --- the frame -------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    drainMainThreadQueue();
    if (animating_) {
        // Scenes change only here, so none is swapped out while its actions or timers are being
        // stepped.
        if (next_) applyNextScene();
        inFrame_ = true;
        actionManager_->update(dt);
        scheduler_->update(dt);
        inFrame_ = false;
        AudioEngine::instance().update(dt);  // sounds that ended report from here
        buildDrawList();
        RenderBackend* backend = backend_ ? backend_ : &nullBackend_;
        backend->present(drawList_, getSafeAreaRect());
        ++totalFrames_;
        totalTime_ += dt;
    }
    // Runs even while the animation is stopped, because main-thread tasks can autorelease objects
    // too.
    AutoreleasePool::current().clear();
}

const DrawList& Director::buildDrawList() {
    drawList_.clear();
    if (running_) {
        RenderContext context{&drawList_};
        running_->visit(context, AffineTransform::identity(), false);
    }
    return drawList_;
}

// --- screen ----------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    updateViewport();
}

// For a 768 x 1024 frame and a 640 x 1024 design, 1024 * 640 is less than 1024 * 768, so the
// height is fixed and the design grows wider.
ResolutionPolicy Director::fixedPolicyForFrame(Size frame, Size design) {
    // The ratios are compared cross-multiplied, so a frame of exactly the design's shape is not
    // taken for a squatter one by rounding.
    if (frame.width > frame.height)  // landscape: w / h < dw / dh keeps the width
        return frame.width * design.height < design.width * frame.height ? ResolutionPolicy::FixedWidth
                                                                          : ResolutionPolicy::FixedHeight;
    // portrait or square: h / w < dh / dw keeps the height
    return frame.height * design.width < design.height * frame.width ? ResolutionPolicy::FixedHeight
                                                                      : ResolutionPolicy::FixedWidth;
}

void Director::updateViewport() {
    // An empty size would lead to a division by zero, so the previous viewport stays in force.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0)
        return;
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    switch (policy_) {
        case ResolutionPolicy::ExactFit: break;
        case ResolutionPolicy::NoBorder: sx = sy = std::fmax(sx, sy); break;
        // A 1280 x 1024 frame with a 640 x 1024 design has ratios 2 and 1; the smaller fits
        // everything in and leaves borders of 320 pixels left and right.
        case ResolutionPolicy::ShowAll: sx = sy = std::fmin(sx, sy); break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            winSize_.width = std::ceil(frameSize_.width / sx);
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            winSize_.height = std::ceil(frameSize_.height / sy);
            break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    viewOffset_ = {(frameSize_.width - winSize_.width * sx) / 2,
                   (frameSize_.height - winSize_.height * sy) / 2};
    if (policy_ == ResolutionPolicy::NoBorder) {
        // With the same sizes NoBorder scales by 2, so only 640 x 512 design units show, starting
        // at (0, 256).
        visibleSize_ = {frameSize_.width / sx, frameSize_.height / sy};
        visibleOrigin_ = {(winSize_.width - visibleSize_.width) / 2,
                          (winSize_.height - visibleSize_.height) / 2};
    } else {
        visibleSize_ = winSize_;
        visibleOrigin_ = {};
    }
}

Vec2 Director::convertFramePointToDesign(Vec2 pixel) const {
    // Frame pixels count down from the top and design units up from the bottom, so y is flipped
    // before the border is taken off. The scale must not be zero.
    return {(pixel.x - viewOffset_.x) / scaleX_,
            (frameSize_.height - pixel.y - viewOffset_.y) / scaleY_};
}

Vec2 Director::convertDesignPointToFrame(Vec2 point) const {
    return {point.x * scaleX_ + viewOffset_.x,
            frameSize_.height - (point.y * scaleY_ + viewOffset_.y)};
}

}  // namespace engine
