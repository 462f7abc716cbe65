#include "menus/SupportMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/ui/ScrollView.h"

SupportMenu* SupportMenu::create(engine::ScrollView* list) { return createAndSetUp<SupportMenu>(list); }

bool SupportMenu::setup(engine::ScrollView* owner) {
    list = owner;
    // A row is 150 points high.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, 1200});
    list->jumpToTop();
    return true;
}

void SupportMenu::update() {}

