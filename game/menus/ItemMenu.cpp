#include "menus/ItemMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/ui/ScrollView.h"

ItemMenu* ItemMenu::create(engine::ScrollView* list, GameScene* owningScene) {
    return createAndSetUp<ItemMenu>(list, owningScene);
}

bool ItemMenu::setup(engine::ScrollView* owner, GameScene* owningScene) {
    list = owner;
    scene = owningScene;
    // A row is 150 points high.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, 3450});
    list->jumpToTop();
    return true;
}

void ItemMenu::update() {}

