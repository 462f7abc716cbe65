// SelectScene: the tower map, between one tower and the next. This version goes straight on to
// a new main scene; the map and the hero's walk arrive with the scene flow.
#pragma once

#include "engine/scene/Scene.h"

class SelectScene : public engine::Scene {
public:
    static SelectScene* create();
    bool init() override;
    void onEnter() override;
};
