// The first scene of the game: it loads the sprite sheets, then hands over to the main scene on
// its first frame. The permission, consent, ads, sign-in and the title flow arrive with the
// scene flow.
#pragma once

#include "engine/scene/Scene.h"

class SplashScene : public engine::Scene {
public:
    static SplashScene* create();
    bool init() override;
    void onEnter() override;

    // Loads every sheet the game's scenes draw from, in the splash's order (the battle's
    // backgrounds, the common sheets, the language's two sheets); a sheet already loaded is not
    // read again. The tests load the sheets through this too.
    static void loadSheets();
};
