// MovieSleepCoin: the welcome-back panel that pays the coins earned while the game was away.
// Hidden until there is something to pay. This version is a plain panel whose close takes the
// base amount; the video that doubles it arrives with the video panels.
#pragma once

#include "ui/PlainPanel.h"

class MovieSleepCoin : public PlainPanel {
public:
    static MovieSleepCoin* create();
    bool setup();
    void show();

private:
    void take();
};
