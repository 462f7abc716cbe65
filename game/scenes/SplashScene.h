// The first scene of the game. This version shows an empty screen; the splash's loading and
// the choice of the next scene arrive with the scene flow.
#pragma once

#include "engine/scene/Scene.h"

class SplashScene : public engine::Scene {
public:
    static SplashScene* create();
    bool init() override;
    void onEnter() override;
};
