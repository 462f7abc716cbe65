// The desktop window and its events. The mouse stands in for a single finger; positions reach
// the handler in design units. Resizing tells the director the new frame size.
#pragma once

#include <string>

#include "engine/base/Types.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowEventHandler {
public:
    virtual ~WindowEventHandler() = default;
    virtual void onTouchBegan(Vec2 /*designPoint*/) {}
    virtual void onTouchMoved(Vec2 /*designPoint*/) {}
    virtual void onTouchEnded(Vec2 /*designPoint*/) {}
    // The finger's press was lost (the window lost focus or was minimised while pressed).
    virtual void onTouchCancelled(Vec2 /*designPoint*/) {}
    virtual void onMinimize() {}
    virtual void onRestore() {}
    virtual void onClose() {}
    // The system is short of memory (SDL_APP_LOWMEMORY).
    virtual void onLowMemory() {}
    // After the director has the new frame size.
    virtual void onResize(Size /*pixels*/) {}
};

class SdlWindow {
public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video, opens the window and gives the director its frame size. False
    // (logged) when there is no display to open it on.
    bool open(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight,
              bool resizable = true);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* getHandle() const { return window_; }
    Size getSize() const;

    // Handles every waiting event; false once the window was asked to close.
    bool pumpEvents(WindowEventHandler& handler);
    // One event; false when it asks the window to close.
    bool handleEvent(const SDL_Event& event, WindowEventHandler& handler);

private:
    Vec2 toDesign(int x, int y) const;

    SDL_Window* window_ = nullptr;
    bool startedVideo_ = false;
    bool pressed_ = false;
    bool minimized_ = false;
    Vec2 lastPoint_;
};

}  // namespace engine
