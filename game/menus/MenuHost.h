// What the skill bar and the upgrade menus ask of the main scene that hosts them: whether a
// footer panel is up, whether a skill may be fired now, the pop-ups of the bar's bottom
// buttons, the cooldown video, the tutorial's hand and next step, and the view's move to a new
// birth floor. The main scene implements it; a recording stand-in lets a plain scene (and the
// tests) host a menu.
#pragma once

#include <vector>

namespace engine {
class Ref;
}

class MenuHost {
public:
    virtual ~MenuHost() = default;
    // Some footer panel is up (or on its way up or down).
    virtual bool isShowingFooterMenu() const = 0;
    // No pop-up showing, the battle visible and no footer panel opened.
    virtual bool canActivateSkill() const = 0;
    // Opens pop-up `index`: 0 share, 1 album, 2 achievements.
    virtual void popupBtnCallback(engine::Ref* sender, int index) = 0;
    // A rewarded-video panel of `kind` (2: the one that clears the skills' cooldowns).
    virtual void createMovieRewardNode(int kind) = 0;
    virtual void hideTutorHand() = 0;
    virtual void nextTutorStep() = 0;
    // Moves the battle view to the birth floor after it changed.
    virtual void scrollToNewBirthFloor() = 0;
};

// The stand-in: it answers with the flags set by hand and remembers what it was asked.
class RecordingMenuHost : public MenuHost {
public:
    bool isShowingFooterMenu() const override { return footerMenuShowing; }
    bool canActivateSkill() const override { return skillsAllowed; }
    void popupBtnCallback(engine::Ref*, int index) override { popups.push_back(index); }
    void createMovieRewardNode(int kind) override { movies.push_back(kind); }
    void hideTutorHand() override { ++tutorHandHidden; }
    void nextTutorStep() override { ++tutorSteps; }
    void scrollToNewBirthFloor() override { ++birthFloorScrolls; }

    bool footerMenuShowing = false;
    bool skillsAllowed = true;
    std::vector<int> popups;
    std::vector<int> movies;
    int tutorHandHidden = 0;
    int tutorSteps = 0;
    int birthFloorScrolls = 0;
};
