#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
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
    slot->nextTextures_.clear();
    slot->nextWait_ = 0;
    slot->keptTextures_.clear();
    slot->releaseAfterFrame_ = false;
    slot->pendingUploads_.clear();
    slot->frameSize_ = {640, 1024};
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
    // Nothing runs before the first scene: its pictures are decoded now, all at once.
    const std::vector<const Texture*> pages = startDecodingSheets(scene);
    if (drawsPictures()) TextureCache::getInstance()->decodeAll(pages);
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
    if (next_) next_->release();
    next_ = scene;
    nextTextures_ = startDecodingSheets(scene);
    nextWait_ = 0;
}

std::vector<const Texture*> Director::startDecodingSheets(const Scene* scene) {
    std::vector<const Texture*> textures;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    // Named sheets are decoded ahead in the order named, as far as the memory budget goes; the
    // rest are decoded when first drawn.
    size_t bytes = 0;
    for (const std::string& sheet : scene->requiredSheets()) {
        // A sheet not loaded yet is loaded now: its descriptor is cheap.
        if (!frames->isSpriteFramesWithFileLoaded(sheet)) frames->addSpriteFramesWithFile(sheet);
        for (Texture* texture : frames->getSheetTextures(sheet)) {
            bytes += static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
            if (bytes > cache->getMemoryBudget()) break;
            textures.push_back(texture);
        }
    }
    // Without pictures on the screen there is nothing to decode, and nothing to wait for.
    if (!drawsPictures()) return {};
    cache->prefetch(textures);
    return textures;
}

bool Director::isNextSceneReady(float dt) {
    // Ready once its pages are decoded and handed to the backend.
    if (nextTextures_.empty() || (TextureCache::getInstance()->isDecoded(nextTextures_) && pendingUploads_.empty()))
        return true;
    nextWait_ += dt;
    return nextWait_ >= kMaxSheetWait;
}

void Director::applyNextScene() {
    Scene* incoming = next_;
    next_ = nullptr;
    Scene* outgoing = running_;
    // Once the scene before it has left, what the new scene neither names nor draws goes.
    keptTextures_ = {nextTextures_.begin(), nextTextures_.end()};
    nextTextures_.clear();
    releaseAfterFrame_ = !dynamic_cast<TransitionScene*>(incoming);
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
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::transitionFinished(TransitionScene* transition, Scene* incoming) {
    if (running_ != transition || !incoming) return;
    incoming->retain();
    running_ = incoming;
    releaseAfterFrame_ = true;
    transition->onExit();
    transition->cleanup();
    transition->release();
}

// --- the frame -------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    drainMainThreadQueue();
    uploadDecoded();
    if (animating_) {
        if (next_ && isNextSceneReady(dt)) applyNextScene();
        inFrame_ = true;
        actionManager_->update(dt);
        scheduler_->update(dt);
        inFrame_ = false;
        AudioEngine::instance().update(dt);  // sounds that ended report from here
        buildDrawList();
        stampDrawnTextures();
        RenderBackend* backend = backend_ ? backend_ : &nullBackend_;
        if (backend->needsPixels()) decodeWhatIsDrawn(*backend);
        backend->present(drawList_, getSafeAreaRect());
        keepMemoryInBudget();
        ++totalFrames_;
        totalTime_ += dt;
    }
    AutoreleasePool::current().clear();
}

void Director::stampDrawnTextures() {
    for (const DrawCommand& command : drawList_.commands())
        if (command.texture) command.texture->markUsed(totalFrames_);
}

void Director::uploadDecoded() {
    TextureCache* cache = TextureCache::getInstance();
    for (RefPtr<Texture>& texture : cache->collectDecoded()) pendingUploads_.push_back(std::move(texture));
    if (pendingUploads_.empty()) return;
    if (!drawsPictures()) {
        pendingUploads_.clear();
        return;
    }
    // Pictures decoded ahead go to the backend a few megabytes a frame, so the scene still
    // running keeps its frame rate, and their pixels are let go as each is copied.
    size_t bytes = 0;
    while (!pendingUploads_.empty() && bytes < kUploadBytesPerFrame) {
        const Texture* texture = pendingUploads_.front().get();
        if (texture->hasPixels() && !texture->getBackendOwner()) {
            bytes += texture->pixelBytes();
            backend_->upload(texture);
        }
        pendingUploads_.erase(pendingUploads_.begin());
    }
}

void Director::decodeWhatIsDrawn(RenderBackend& backend) {
    // Pictures first drawn in this frame and not decoded ahead: a few at once, spread over the
    // workers, each handed to the backend as soon as it is decoded, so that no more than a
    // few are held decoded at a time.
    std::vector<const Texture*> missing;
    for (const DrawCommand& command : drawList_.commands()) {
        const Texture* texture = command.texture;
        if (texture && texture->isReloadable() && !texture->hasPixels() && !texture->getBackendOwner() &&
            !texture->hasFailedToDecode() && std::find(missing.begin(), missing.end(), texture) == missing.end())
            missing.push_back(texture);
    }
    TextureCache* cache = TextureCache::getInstance();
    const size_t batch = cache->workerCount() + 1;
    for (size_t first = 0; first < missing.size(); first += batch) {
        const std::vector<const Texture*> some(missing.begin() + static_cast<long>(first),
                                               missing.begin() + static_cast<long>(std::min(missing.size(), first + batch)));
        cache->decodeAll(some);
        for (const Texture* texture : some) backend.upload(texture);
    }
}

void Director::keepMemoryInBudget() {
    TextureCache* cache = TextureCache::getInstance();
    if (releaseAfterFrame_) {
        cache->releaseUnused(keptTextures_, totalFrames_);
        keptTextures_.clear();
        releaseAfterFrame_ = false;
    }
    if (nextTextures_.empty()) {
        cache->trimToBudget(totalFrames_);
        return;
    }
    // What the next scene waits for is not let go before it has drawn.
    cache->trimToBudget(totalFrames_, {nextTextures_.begin(), nextTextures_.end()});
}

void Director::purgeCachedData() {
    // The frame last drawn keeps the backend's copies of what it showed.
    TextureCache::getInstance()->releaseAll(totalFrames_ - 1);
    FontRegistry::getInstance()->closeAllFonts();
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
