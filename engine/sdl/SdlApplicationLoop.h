// Runs an application in a desktop window: the window's events drive the application's
// lifecycle and the touch dispatcher, the director draws into the window each frame.
//
// The mouse is one finger (touch id 0): the left button lands it, moving with the button held
// moves it, releasing lifts it; losing focus or minimising while pressed cancels it.
// Minimising sends the application to the background, restoring brings it back; closing the
// window sends it to the background (unless it is there already) and ends the loop. A resized
// window shows the whole screen the scene was laid out for, letterboxed.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

class Application;
class SdlRenderBackend;

class SdlApplicationLoop final : public WindowEventHandler {
public:
    struct Options {
        std::string title = "Quenmoor";
        int width = SdlWindow::kDefaultWidth;
        int height = SdlWindow::kDefaultHeight;
        bool vsync = true;
        // A PNG of the running scene written when the loop ends; empty for none.
        std::string screenshot;
        // Frame times longer than this (a stall, a debugger) count as this long.
        float maxFrameSeconds = 0.1f;
        // After this many seconds of frames the loop ends as closing the window does (for a
        // timed run that leaves a screenshot); 0: until the window is closed.
        double runSeconds = 0;
        // Called each frame with its time, after the window's events and before the frame
        // runs, unless the game is in the background (the autoplayer's finger, with --autoplay).
        std::function<void(float dt)> beforeFrame;
    };

    SdlApplicationLoop() = default;
    ~SdlApplicationLoop() override;
    SdlApplicationLoop(const SdlApplicationLoop&) = delete;
    SdlApplicationLoop& operator=(const SdlApplicationLoop&) = delete;

    // Opens the window and its renderer and gives the director the frame size. False (logged)
    // when there is no display.
    bool open(const Options& options);
    // Launches the application, which the loop then drives until it ends; false when the
    // application reports failure.
    bool launch(Application& application);
    // Frames at the measured frame time until the window closes (or the run's seconds are
    // up). Returns the exit status: 0, or 1 when the screenshot could not be written.
    int run();
    // One frame of dt seconds after handling the waiting events; false once the loop has ended.
    bool step(float dt);
    // Ends the loop as closing the window does.
    void requestClose();

    bool isInBackground() const { return background_; }
    bool isClosed() const { return closed_; }
    bool screenshotFailed() const { return screenshotFailed_; }
    SdlWindow& getWindow() { return window_; }

    // --- window events ---
    void onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point) override;
    void onTouchEnded(Vec2 point) override;
    void onTouchCancelled(Vec2 point) override;
    void onMinimize() override;
    void onRestore() override;
    void onClose() override;
    void onLowMemory() override;
    void onResize(Size pixels) override;

private:
    void enterBackground();
    void finish();

    Application* application_ = nullptr;
    Options options_;
    SdlWindow window_;
    SdlRenderBackend* backend_ = nullptr;
    Size sceneSize_;  // the screen in design units the scene was laid out for
    bool launched_ = false;
    bool background_ = false;
    bool closed_ = false;
    bool finished_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace engine
