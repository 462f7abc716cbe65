#include "menus/TopMenu.h"

#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/scene/Sprite.h"
#include "platform/CommonFunction.h"
#include "scenes/GameScene.h"
#include "ui/SmartButton.h"

using namespace engine;

TopMenu* TopMenu::create(GameScene* scene) { return createAndSetUp<TopMenu>(scene); }

bool TopMenu::setup(GameScene* owner) {
    scene = owner;
    game = Game::getInstance();
    setName("skillBar");
    const bool tablet = CommonFunction::getInstance()->isTablet();
    background = Sprite::createWithSpriteFrameName(tablet ? "bg_top_ipad.png" : "bg_top.png");
    background->setAnchorPoint({0.5f, 0});
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0});
    background->setPosition(fromBase(0, 0));
    addChild(background, 0);

    static constexpr const char* kPictures[3] = {"btn_share_off.png", "btn_album_off.png", "btn_ach_off.png"};
    static constexpr const char* kNames[3] = {"btnShare", "btnAlbum", "btnAchievements"};
    static constexpr float kX[3] = {-220, 0, 220};
    for (int i = 0; i < 3; ++i) {
        auto* button = SmartButton::create(kPictures[i], "", "", Widget::TextureResType::Plist);
        button->setName(kNames[i]);
        button->setPosition(fromBase(kX[i], 235));
        button->addClickEventListener([this, i](Ref* sender) { bottomBtnCallback(sender, i); });
        addChild(button, 2000);
        bottomButtons[i] = button;
    }
    scheduleUpdate();
    return true;
}

Vec2 TopMenu::fromBase(float x, float y) const { return {getContentSize().width / 2 + x, y}; }

void TopMenu::update(float) {}

void TopMenu::bottomBtnCallback(Ref* sender, int index) {
    // The scene is busy with a story, a draw or the switch to the gacha page.
    if (game->gachaBusy) return;
    scene->popupBtnCallback(sender, index);
}
