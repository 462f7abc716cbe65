#include "menus/PartyMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/ui/ScrollView.h"

PartyMenu* PartyMenu::create(engine::ScrollView* list) { return createAndSetUp<PartyMenu>(list); }

bool PartyMenu::setup(engine::ScrollView* owner) {
    list = owner;
    // A row is 150 points high.
    list->setInnerContainerSize({Game::SCREEN_SIZE.width, 6300});
    list->jumpToTop();
    return true;
}

void PartyMenu::update() {}

void PartyMenu::updateCharInfo() {}
