// TimeManager: the clock readings taken when the game goes to the background and comes back.
// This version only marks the two moments; the trusted-clock rules arrive with the clock.
#pragma once

class TimeManager {
public:
    static TimeManager* getInstance();
    static void resetInstance();  // tests

    void pause();
    void resume();

private:
    TimeManager() = default;
};
