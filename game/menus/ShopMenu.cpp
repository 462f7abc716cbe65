#include "menus/ShopMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/ui/ScrollView.h"

ShopMenu* ShopMenu::create(engine::ScrollView* list, GameScene* owningScene) {
    return createAndSetUp<ShopMenu>(list, owningScene);
}

bool ShopMenu::setup(engine::ScrollView* owner, GameScene* owningScene) {
    list = owner;
    scene = owningScene;
    // A row is 150 points high.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, 150});
    list->jumpToTop();
    return true;
}

void ShopMenu::update() {}

void ShopMenu::updateMovieCanPlayTime(float) {}

void ShopMenu::updateInfo() { updateMovieCanPlayTime(0); }
