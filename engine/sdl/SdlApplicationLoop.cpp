#include "engine/sdl/SdlApplicationLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

// The director lets go of the backend only if it still holds this one, so a backend installed by
// someone else stays. The renderer was made for the window, so it goes before the window closes.
SdlApplicationLoop::~SdlApplicationLoop() {
    Director* director = Director::getInstance();
    if (director->getRenderBackend() == backend_) director->setRenderBackend(nullptr);
    delete backend_;
    window_.close();
}

bool SdlApplicationLoop::open(const Options& options) {
    options_ = options;
    if (!window_.open(options.title, options.width, options.height, true)) return false;
    backend_ = new SdlRenderBackend(window_.getHandle(), options.vsync);
    // A constructor has no return value, so failure is asked for here. Backend and window are both
    // undone, and the director never sees the failed backend.
    if (!backend_->isReady()) {
        delete backend_;
        backend_ = nullptr;
        window_.close();
        return false;
    }
    Director::getInstance()->setRenderBackend(backend_);
    return true;
}

bool SdlApplicationLoop::launch(Application& application) {
    application_ = &application;
    application.initGLContextAttrs();
    if (!application.applicationDidFinishLaunching()) return false;
    // Set only after a successful launch, so an application that failed to start gets no
    // background or foreground calls. The design size is read now because the application may have
    // chosen it while launching.
    launched_ = true;
    sceneSize_ = Director::getInstance()->getWinSize();
    return true;
}

// --- the frame -------------------------------------------------------------------------------

bool SdlApplicationLoop::step(float dt) {
    if (closed_) return false;
    window_.pumpEvents(*this);
    if (closed_) return false;
    if (options_.beforeFrame && !background_) options_.beforeFrame(dt);
    Director::getInstance()->mainLoop(dt);
    return true;
}

int SdlApplicationLoop::run() {
    Director* director = Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(director->getAnimationInterval());
    double ran = 0;
    while (step(dt)) {
        // Adds capped frame times, so a 2 s stall counts as 0.1 s with the default cap and a timed
        // run can last longer than runSeconds on the clock.
        ran += dt;
        if (options_.runSeconds > 0 && ran >= options_.runSeconds) {
            requestClose();
            break;
        }
        // In the background nothing is drawn: wait for the window to come back.
        if (background_) SDL_WaitEventTimeout(nullptr, 100);
        // Without vertical sync a frame would take no time at all: keep to the frame interval.
        const double interval = director->getAnimationInterval();
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        // With an interval of 0.0167 s and 0.004 s used, the wait is 12.7 ms, cut to 12. Waits of
        // a millisecond or less are skipped.
        if (!background_ && elapsed < interval - 0.001)
            SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
        Uint64 now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        dt = std::min(static_cast<float>(elapsed), options_.maxFrameSeconds);
    }
    return screenshotFailed_ ? 1 : 0;
}

void SdlApplicationLoop::requestClose() { onClose(); }

void SdlApplicationLoop::enterBackground() {
    if (background_ || !launched_) return;
    background_ = true;
    // Touches are cancelled before the application hears of the background, so it does not go
    // there with a finger still down.
    dispatcher()->cancelAllTouches();
    application_->applicationDidEnterBackground();
}

void SdlApplicationLoop::finish() {
    if (finished_) return;
    finished_ = true;
    closed_ = true;
    // The picture is of the scene as the player last saw it, before the background sequence,
    // read back from the window's renderer (which has every picture) where it can be.
    Image* shown = backend_ && !options_.screenshot.empty()
                       ? backend_->renderToImage(Director::getInstance()->buildDrawList())
                       : nullptr;
    const bool written = shown ? writeImageReplacing(*shown, options_.screenshot)
                               : options_.screenshot.empty() || captureToFile(options_.screenshot);
    if (!options_.screenshot.empty() && !written) {
        screenshotFailed_ = true;
        logf(LogLevel::Error, "cannot write the screenshot %s", options_.screenshot.c_str());
    }
    enterBackground();
    // What the background sequence posted to the main thread still runs.
    Director::getInstance()->mainLoop(0);
}

// --- window events ---------------------------------------------------------------------------

void SdlApplicationLoop::onTouchBegan(Vec2 point) {
    if (!background_) dispatcher()->dispatchTouchBegan(kMouseTouchId, point);
}

void SdlApplicationLoop::onTouchMoved(Vec2 point) {
    if (!background_) dispatcher()->dispatchTouchMoved(kMouseTouchId, point);
}

void SdlApplicationLoop::onTouchEnded(Vec2 point) {
    if (!background_) dispatcher()->dispatchTouchEnded(kMouseTouchId, point);
}

// Passed on in the background too, unlike the other touch events: a cancel ends a press and cannot
// begin one.
void SdlApplicationLoop::onTouchCancelled(Vec2 point) { dispatcher()->dispatchTouchCancelled(kMouseTouchId, point); }

void SdlApplicationLoop::onMinimize() { enterBackground(); }

void SdlApplicationLoop::onRestore() {
    if (!background_ || !launched_) return;
    background_ = false;
    application_->applicationWillEnterForeground();
}

void SdlApplicationLoop::onClose() { finish(); }

void SdlApplicationLoop::onLowMemory() {
    if (application_) application_->applicationDidReceiveMemoryWarning();
}

void SdlApplicationLoop::onResize(Size) {
    // The scene was laid out for the screen of the launch; it stays whole in the new window.
    if (launched_ && sceneSize_.width > 0 && sceneSize_.height > 0)
        Director::getInstance()->setDesignResolutionSize(sceneSize_.width, sceneSize_.height,
                                                          ResolutionPolicy::ShowAll);
}

}  // namespace engine
