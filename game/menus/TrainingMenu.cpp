#include "menus/TrainingMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/ui/ScrollView.h"

TrainingMenu* TrainingMenu::create(engine::ScrollView* list, GameScene* owningScene) {
    return createAndSetUp<TrainingMenu>(list, owningScene);
}

bool TrainingMenu::setup(engine::ScrollView* owner, GameScene* owningScene) {
    list = owner;
    scene = owningScene;
    // A row is 150 points high.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, 2125});
    list->jumpToTop();
    return true;
}

void TrainingMenu::update() {}

