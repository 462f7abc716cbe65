// The background page of one floor: the tower's picture (a boss picture on boss floors) with
// the floor's number in its lower right corner.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class Game;
namespace engine {
class Sprite;
}

class Floor : public engine::Node {
public:
    // `floor` is 1-based within the current tower.
    static Floor* create(int floor);
    bool setup(int floor);
    // The picture of floor `floor` (1-based) of tower `tower` (0 to 11).
    static std::string backgroundFrameName(int tower, int floor);

    int floorNum = 0;
    engine::Sprite* background = nullptr;
    Game* game = nullptr;
};
