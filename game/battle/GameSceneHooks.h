// What the battle asks of the main scene that hosts it: the tutorial's next step and its
// notice and hand, the album story of a tutorial boss, a notice bar, and whether the view must
// hold still. The main scene implements it; until then a stand-in records the calls and holds
// the scroll-hold flag, so that a plain scene (and the tests) can host the battle.
#pragma once

#include <string>
#include <vector>

class GameSceneHooks {
public:
    virtual ~GameSceneHooks() = default;
    virtual void nextTutorStep() = 0;
    virtual void hideTutorNoti() = 0;
    virtual void hideTutorHand() = 0;
    // Prepares the album story `story` (fade, then the story player).
    virtual void readySetupAlbumStoryScene(int story) = 0;
    // A notice bar at the top of the screen.
    virtual void showNoti(const std::string& text) = 0;
    // While set, a newly unlocked floor does not pull the view to it.
    virtual bool isScrollHold() const = 0;
};

// The stand-in of a scene without tutorial, stories or notice bars: it remembers what it was
// asked, and the scroll-hold flag can be set by hand.
class RecordingSceneHooks : public GameSceneHooks {
public:
    void nextTutorStep() override { ++tutorSteps; }
    void hideTutorNoti() override { ++tutorNotiHidden; }
    void hideTutorHand() override { ++tutorHandHidden; }
    void readySetupAlbumStoryScene(int story) override { albumStories.push_back(story); }
    void showNoti(const std::string& text) override { notices.push_back(text); }
    bool isScrollHold() const override { return scrollHold; }

    int tutorSteps = 0;
    int tutorNotiHidden = 0;
    int tutorHandHidden = 0;
    std::vector<int> albumStories;
    std::vector<std::string> notices;
    bool scrollHold = false;
};
