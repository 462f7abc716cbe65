/*
 * Drives the SDL application loop by pushing made-up SDL events into the queue and then stepping
 * it a frame at a time. A recording application notes the lifecycle calls and touches that come
 * out, and the director's frame counter shows whether a frame was drawn. The order is fixed: open
 * the window, launch the application, empty the queue, and only then push events and step. All
 * events waiting in the queue are handled within one step, before its frame.
 */
#include "engine/sdl/SdlApplicationLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RenderFixture.h"

using namespace engine;

namespace {

// Writes down what the loop asks of it, and listens to the whole screen for touches.
class RecordingApplication final : public Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        Director* director = Director::getInstance();
        Size frame = director->getFrameSize();
        // The policy is chosen from the real frame size, so the window must be open before launch.
        director->setDesignResolutionSize(640, 1024, Director::fixedPolicyForFrame(frame, {640, 1024}));
        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            touches.push_back({"began", touch->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { touches.push_back({"moved", touch->getLocation()}); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { touches.push_back({"ended", touch->getLocation()}); };
        listener->onTouchCancelled = [this](Touch* touch, Event*) {
            touches.push_back({"cancelled", touch->getLocation()});
        };
        // A fixed priority ties the listener to no node, so touches are heard wherever they fall
        // on the screen.
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    struct Seen {
        std::string what;
        Vec2 at;
    };
    std::vector<std::string> calls;
    std::vector<Seen> touches;
};

class SdlApplicationLoopTest : public RenderTest {
protected:
    void SetUp() override {
        // The dummy driver needs no display. The last argument of 0 leaves a driver already set in
        // the environment alone, and the variable must be in place before SDL starts its video.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RenderTest::SetUp();
        // A listener left from an earlier test would call into an application that no longer
        // exists.
        director->getEventDispatcher()->removeAllEventListeners();
    }
    void TearDown() override {
        // The loop was given a reference to the application, so it goes first. Left to the
        // members' own destructors, the order would be the reverse.
        loop.reset();
        app.reset();
        RenderTest::TearDown();
    }
    void openAndLaunch(SdlApplicationLoop::Options options = {}) {
        loop = std::make_unique<SdlApplicationLoop>();
        ASSERT_TRUE(loop->open(options)) << SDL_GetError();
        app = std::make_unique<RecordingApplication>();
        ASSERT_TRUE(loop->launch(*app));
        // Opening a window can queue events of its own. Dropping them leaves each test with only
        // the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Uint32 windowId() { return SDL_GetWindowID(loop->getWindow().getHandle()); }
    void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = x, e.motion.y = y;
            // Motion reports the left button as held even when a test means hovering, so this
            // field cannot tell a drag from a hover. Only the button events before it can.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = windowId();
            e.button.x = x, e.button.y = y;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    void pushWindow(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = event;
        e.window.data1 = data1, e.window.data2 = data2;
        SDL_PushEvent(&e);
    }
    bool frame() { return loop->step(1.0f / 60); }
    Vec2 design(float x, float y) { return director->convertFramePointToDesign({x, y}); }

    std::unique_ptr<SdlApplicationLoop> loop;
    std::unique_ptr<RecordingApplication> app;
};

TEST_F(SdlApplicationLoopTest, OpensAResizableQuenmoorWindowOfPhoneShape) {
    openAndLaunch();
    SDL_Window* window = loop->getWindow().getHandle();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quenmoor");
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
    // 800 / 450 is taller than 1024 / 640: the design's width fills the window.
    EXPECT_EQ(director->getFrameSize(), Size(450, 800));
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(director->getWinSize().width, 640);
    // 640 * 800 / 450 is 1137.8, which comes out as the whole number 1138.
    EXPECT_FLOAT_EQ(director->getWinSize().height, 1138);
    EXPECT_TRUE(frame());
    EXPECT_EQ(director->getTotalFrames(), 1);
}

TEST_F(SdlApplicationLoopTest, TheMouseIsOneFingerInDesignUnits) {
    openAndLaunch();
    pushMouse(SDL_MOUSEMOTION, 10, 10);  // hovering is no touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 225, 400);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);  // other buttons are not fingers
    pushMouse(SDL_MOUSEMOTION, 250, 300);
    pushMouse(SDL_MOUSEBUTTONUP, 260, 200, SDL_BUTTON_RIGHT);
    pushMouse(SDL_MOUSEBUTTONUP, 270, 100);
    pushMouse(SDL_MOUSEMOTION, 300, 300);
    ASSERT_TRUE(frame());
    // Of the seven events only three become touches: hovering, the right button and motion after
    // the release leave no trace.
    ASSERT_EQ(app->touches.size(), 3u);
    const char* kinds[] = {"began", "moved", "ended"};
    const Vec2 pixels[] = {{225, 400}, {250, 300}, {270, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(app->touches[i].what, kinds[i]);
        EXPECT_NEAR(app->touches[i].at.x, design(pixels[i].x, pixels[i].y).x, 1e-3);
        EXPECT_NEAR(app->touches[i].at.y, design(pixels[i].x, pixels[i].y).y, 1e-3);
    }
    // The window's centre is the design screen's centre; its top edge is the screen's top.
    EXPECT_NEAR(app->touches[0].at.x, 320, 0.5);
    // Half of the design height of 1138 is 569.
    EXPECT_NEAR(app->touches[0].at.y, 569, 0.5);
    EXPECT_FALSE(director->getEventDispatcher()->isTouchDown(0));
}

TEST_F(SdlApplicationLoopTest, MinimisingRestoringAndClosingDriveTheApplication) {
    SdlApplicationLoop::Options options;
    options.screenshot = path("shots/last.png");
    openAndLaunch(options);

    // Minimised with the button down: the touch is cancelled and the game goes to the background.
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    // A repeated event must not send the application to the background again; the list of calls at
    // the end shows it once.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frame());
    ASSERT_EQ(app->touches.size(), 2u);
    EXPECT_EQ(app->touches[1].what, "cancelled");
    EXPECT_TRUE(loop->isInBackground());
    EXPECT_FALSE(director->isAnimating());
    const long frames = director->getTotalFrames();
    // A step in the background still returns true: the loop goes on and only the drawing stops.
    ASSERT_TRUE(frame());
    EXPECT_EQ(director->getTotalFrames(), frames);  // nothing is drawn in the background

    pushWindow(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(loop->isInBackground());
    // The restoring event is handled before the frame of the same step, so that step already
    // draws.
    EXPECT_EQ(director->getTotalFrames(), frames + 1);

    pushWindow(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(frame());
    // Once closed, the loop keeps answering false, and the application is not told a second time.
    EXPECT_FALSE(frame());
    EXPECT_TRUE(loop->isClosed());
    // The second "background" comes from closing a window that was in the foreground.
    EXPECT_EQ(app->calls, (std::vector<std::string>{"launch", "background", "foreground", "background"}));
    // The test never makes the "shots" folder, so writing the screenshot has to create it.
    EXPECT_TRUE(std::filesystem::exists(path("shots/last.png")));
    EXPECT_FALSE(loop->screenshotFailed());
}

TEST_F(SdlApplicationLoopTest, ATimedRunEndsByItselfAsClosingTheWindowDoes) {
    SdlApplicationLoop::Options options;
    options.vsync = false;
    // The run must end by the clock alone, as no closing event is pushed.
    options.runSeconds = 0.05;
    options.screenshot = path("timed/last.png");
    openAndLaunch(options);
    EXPECT_EQ(loop->run(), 0);
    EXPECT_TRUE(loop->isClosed());
    EXPECT_GE(director->getTotalFrames(), 2);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"launch", "background"}));
    EXPECT_TRUE(std::filesystem::exists(path("timed/last.png")));
}

TEST_F(SdlApplicationLoopTest, AnyWayTheWindowManagerHidesAndShowsTheWindowCounts) {
    openAndLaunch();
    struct Case {
        Uint8 away, back;
    };
    // The pairs are mixed on purpose: the event that brings the window back need not be the
    // counterpart of the one that took it away.
    const Case cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN},
                          {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED},
                          {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
                          {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_GAINED}};
    for (const Case& c : cases) {
        pushWindow(c.away);
        ASSERT_TRUE(frame());
        EXPECT_TRUE(loop->isInBackground()) << int(c.away);
        pushWindow(c.back);
        // The second event finds the application already in the foreground and must add no call.
        pushWindow(c.back);
        ASSERT_TRUE(frame());
        EXPECT_FALSE(loop->isInBackground()) << int(c.back);
    }
    // One launch, then a background and a foreground call for each of the four cases, makes 9.
    EXPECT_EQ(app->calls.size(), 1 + 2 * std::size(cases));
    // Focus coming and going while the window is shown changes nothing.
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(app->calls.size(), 1 + 2 * std::size(cases));
}

TEST_F(SdlApplicationLoopTest, ClosingAMinimisedWindowDoesNotRunTheBackgroundTwice) {
    SdlApplicationLoop::Options options;
    // A plain file takes the folder's name, so the folder for the screenshot cannot be made and
    // the write has to fail.
    writeText("blocker", "a file where a folder should be");
    options.screenshot = path("blocker/last.png");
    openAndLaunch(options);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frame());
    // Minimising has already run the background call, so quitting adds none.
    EXPECT_EQ(app->calls, (std::vector<std::string>{"launch", "background"}));
    // A screenshot that cannot be written is a failed run.
    EXPECT_TRUE(loop->screenshotFailed());
}

TEST_F(SdlApplicationLoopTest, AResizedWindowShowsTheWholeScreenTheSceneWasLaidOutFor) {
    openAndLaunch();
    const Size laidOut = director->getWinSize();
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 800);
    ASSERT_TRUE(frame());
    EXPECT_EQ(director->getFrameSize(), Size(900, 800));
    // A window of 900 by 800 is squatter than the design, and a fresh launch in it would fix the
    // height instead. The running scene was laid out for the old size, so that size stays.
    EXPECT_EQ(director->getWinSize(), laidOut);
    // Letterboxed: the centre stays the centre, the full height fills the window.
    Vec2 centre = design(450, 400);
    EXPECT_NEAR(centre.x, laidOut.width / 2, 0.5);
    EXPECT_NEAR(centre.y, laidOut.height / 2, 0.5);
    EXPECT_NEAR(design(450, 0).y, laidOut.height, 0.5);
    EXPECT_NEAR(design(450, 800).y, 0, 0.5);
}

TEST_F(SdlApplicationLoopTest, TheFrameHookRunsBeforeEachFrameWithItsTimeButNotInTheBackground) {
    struct Call { float dt; long framesBefore; };
    std::vector<Call> calls;
    SdlApplicationLoop::Options options;
    // The hook refers to a local of this test, while the loop lives on until TearDown, so no step
    // may run after the test body ends.
    options.beforeFrame = [&](float dt) { calls.push_back({dt, director->getTotalFrames()}); };
    openAndLaunch(options);
    const long start = director->getTotalFrames();
    // Two different times show that the hook is given each step's own time, unchanged.
    ASSERT_TRUE(loop->step(0.02f));
    ASSERT_TRUE(loop->step(0.05f));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dt, 0.02f);
    EXPECT_EQ(calls[1].dt, 0.05f);
    // Before the frame, not after it.
    EXPECT_EQ(calls[0].framesBefore, start);
    EXPECT_EQ(calls[1].framesBefore, start + 1);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls.size(), 2u);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
