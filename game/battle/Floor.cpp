/*
 * Builds the page from the game's current tower and the given floor: the frame name picks the
 * picture, the page takes the picture's size, and the number label is a child of the picture, so
 * it moves with it.
 */
#include "battle/Floor.h"

#include <cstdio>

#include "battle/BattleRules.h"
#include "core/SetUpNode.h"
#include "core/EconomyTables.h"
#include "core/Game.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

Floor* Floor::create(int floor) { return createAndSetUp<Floor>(floor); }

std::string Floor::backgroundFrameName(int tower, int floor) {
    char name[32];
    if (tower <= 7) {
        if (floor % 10 == 0)
            std::snprintf(name, sizeof name, "bg_boss_%02d.png", (floor + floorsBeforeTower(tower)) / 10);
        else
            std::snprintf(name, sizeof name, "bg_%02d.png", tower + 1);
    } else if (floor == TOTAL_FLOOR[tower]) {
        // Towers 8 to 11 show a boss picture on their last floor only. The numbers run on from the
        // 36 bosses of towers 0 to 7: tower 8 gives 37 and tower 11 gives 40.
        std::snprintf(name, sizeof name, "bg_boss_%02d.png", tower + 29);
    } else {
        std::snprintf(name, sizeof name, "bg_%02d.png", tower + 1);
    }
    return name;
}

bool Floor::setup(int floor) {
    game = Game::getInstance();
    floorNum = floor;
    background = engine::Sprite::createWithSpriteFrameName(backgroundFrameName(towerIndex(*game), floor));
    background->setAnchorPoint({0, 0});
    addChild(background, 0);

    char number[16];
    std::snprintf(number, sizeof number, "%03d", floor);
    auto* label = engine::Label::createWithTTF(number, "fonts/PixelMplus10-Bold.ttf", 34);
    label->setPosition(Game::SCREEN_SIZE.width - 120, 20);
    background->addChild(label, 2000);
    setContentSize(background->getContentSize());
    return true;
}
