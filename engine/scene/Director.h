// The director runs the frame: main-thread tasks, scene changes, actions, updates, timers,
// drawing and the end-of-frame autorelease. It also knows the screen: the window's size in
// pixels, the design resolution and how one is fitted to the other.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/DrawList.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class Texture;
class TransitionScene;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedWidth, FixedHeight };

class Director {
public:
    static Director* getInstance();
    // Ends the running scene and rebuilds the director's services; for tests and shutdown.
    static void resetInstance();

    // --- scenes ---
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame. When the screen shows pictures
    // and the scene names sheets (Scene::requiredSheets), their pages are decoded on worker
    // threads first while the running scene goes on, for at most kMaxSheetWait seconds of
    // frames; what is not ready by then is decoded when first drawn.
    void replaceScene(Scene* scene);
    static constexpr float kMaxSheetWait = 0.5f;
    Scene* getRunningScene() const { return running_; }
    bool isSceneChangePending() const { return next_ != nullptr; }

    // --- the frame ---
    // One frame of dt seconds. While the animation is stopped only main-thread tasks run.
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    long getTotalFrames() const { return totalFrames_; }
    // True while a frame runs its actions and schedules: what starts now has this frame's
    // time behind it, unless it has already been stepped in this frame.
    bool isInFrame() const { return inFrame_; }
    double getTotalTime() const { return totalTime_; }
    // Builds the draw list of the running scene without presenting it.
    const DrawList& buildDrawList();
    const DrawList& getLastDrawList() const { return drawList_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* getRenderBackend() const { return backend_; }
    // Whether what is drawn needs decoded pictures (false for the headless backend).
    bool drawsPictures() const { return backend_ && backend_->needsPixels(); }

    // --- memory ---
    // The platform says memory is short: decoded pictures, the backend's copies of those not
    // on screen, and open fonts are let go; all come back when next needed.
    void purgeCachedData();

    // --- screen ---
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The rule for fitting a design into a frame with a fixed width or height. Landscape frames:
    // fixed width when w / h < the design's w / h, else fixed height (always, for a portrait
    // design). Portrait and square frames: fixed height when h / w < the design's h / w, else
    // fixed width, so a frame of exactly the design's shape keeps its width.
    static ResolutionPolicy fixedPolicyForFrame(Size frame, Size design);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design-unit size of the whole screen once the policy is applied.
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    Rect getSafeAreaRect() const { return {visibleOrigin_, visibleSize_}; }
    // Pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // A window pixel (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 convertFramePointToDesign(Vec2 pixel) const;
    Vec2 convertDesignPointToFrame(Vec2 point) const;

    // Called by a transition when it has finished, with the scene that now runs.
    void transitionFinished(TransitionScene* transition, Scene* incoming);

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

private:
    Director();
    void applyNextScene();
    void updateViewport();
    void endRunningScene();
    // The pages of the sheets a scene names (their descriptors loaded if need be), decoding on
    // the workers from now on; none when the screen shows no pictures.
    std::vector<const Texture*> startDecodingSheets(const Scene* scene);
    bool isNextSceneReady(float dt);
    void uploadDecoded();
    void decodeWhatIsDrawn(RenderBackend& backend);
    void stampDrawnTextures();
    void keepMemoryInBudget();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RenderBackend* backend_ = nullptr;
    NullRenderBackend nullBackend_;
    DrawList drawList_;

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    // The pages the next scene waits for, how long it has waited, and what a scene change
    // keeps once the scene before it has left.
    std::vector<const Texture*> nextTextures_;
    float nextWait_ = 0;
    std::unordered_set<const Texture*> keptTextures_;
    bool releaseAfterFrame_ = false;
    // Pictures decoded ahead that wait for their turn to be copied to the backend.
    std::vector<RefPtr<Texture>> pendingUploads_;
    static constexpr size_t kUploadBytesPerFrame = size_t(8) << 20;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    long totalFrames_ = 0;
    bool inFrame_ = false;
    double totalTime_ = 0;

    Size frameSize_{640, 1024};
    Size designSize_{640, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Size winSize_{640, 1024};
    Size visibleSize_{640, 1024};
    Vec2 visibleOrigin_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 viewOffset_;  // pixels of border (letterbox) on the left and bottom
};

}  // namespace engine
