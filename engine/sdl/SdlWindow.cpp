#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, int width, int height, bool resizable) {
    if (window_) return true;
    // Video is started only if nobody has done so, and startedVideo_ remembers it, so that close()
    // does not shut down video that others use.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logf(LogLevel::Error, "no video: %s", SDL_GetError());
            return false;
        }
        startedVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        logf(LogLevel::Error, "cannot open the window: %s", SDL_GetError());
        // There is no window to destroy here, but close() also gives back the video subsystem
        // started above.
        close();
        return false;
    }
    Director::getInstance()->setFrameSize(getSize());
    return true;
}

// Can be called repeatedly, as the loop and the destructor both do: each resource is tested and
// then reset. The window goes before the video subsystem it needs.
void SdlWindow::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo_ = false;
    pressed_ = false;
    minimized_ = false;
}

Size SdlWindow::getSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::toDesign(int x, int y) const {
    return Director::getInstance()->convertFramePointToDesign({static_cast<float>(x), static_cast<float>(y)});
}

bool SdlWindow::pumpEvents(WindowEventHandler& handler) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!handleEvent(event, handler)) open = false;
    return open;
}

bool SdlWindow::handleEvent(const SDL_Event& event, WindowEventHandler& handler) {
    auto cancelPress = [&] {
        if (!pressed_) return;
        pressed_ = false;
        handler.onTouchCancelled(lastPoint_);
    };
    switch (event.type) {
        case SDL_QUIT:
            cancelPress();
            handler.onClose();
            return false;
        case SDL_APP_LOWMEMORY:
            handler.onLowMemory();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || pressed_) break;
            pressed_ = true;
            lastPoint_ = toDesign(event.button.x, event.button.y);
            handler.onTouchBegan(lastPoint_);
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) break;
            lastPoint_ = toDesign(event.motion.x, event.motion.y);
            handler.onTouchMoved(lastPoint_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            lastPoint_ = toDesign(event.button.x, event.button.y);
            handler.onTouchEnded(lastPoint_);
            break;
        case SDL_WINDOWEVENT:
            if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    cancelPress();
                    handler.onClose();
                    return false;
                // Window managers say "minimised" and "back" in different words: a hidden
                // window is a minimised one, and any sign of it being shown again brings it
                // back, so the game never stays in the background behind a visible window.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    cancelPress();
                    if (!minimized_) {
                        minimized_ = true;
                        handler.onMinimize();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (minimized_) {
                        minimized_ = false;
                        handler.onRestore();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    cancelPress();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    Size size(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
                    if (size.width > 0 && size.height > 0) {
                        Director::getInstance()->setFrameSize(size);
                        handler.onResize(size);
                    }
                    break;
                }
                default: break;
            }
            break;
        default: break;
    }
    return true;
}

}  // namespace engine
