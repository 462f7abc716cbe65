/*
 * Runs a one-shot notice. create() builds the picture and an empty label, and show() fills the
 * label and starts one chained action that ends in showCompleted(). The caller adds the bar to a
 * parent, as nothing here does.
 */
#include "ui/NotiBar.h"

#include "core/Game.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

NotiBar* NotiBar::create() { return engine::createAutoreleased<NotiBar>(); }

bool NotiBar::init() {
    if (!Node::init()) return false;
    background_ = engine::Sprite::createWithSpriteFrameName("bg_popup_top.png");
    if (!background_) return false;
    // Anchored by its top centre, so the node's position is where the picture's top edge sits.
    background_->setAnchorPoint({0.5f, 1.0f});
    background_->setPosition(0, 0);
    addChild(background_);

    label_ = engine::Label::createWithTTF("", Game::getTxtFontName(false), 25);
    if (!label_) return false;
    label_->setName("notiText");
    label_->setTextColor(engine::Color4B(165, 245, 22, 255));
    label_->setAnchorPoint({0.5f, 1.0f});
    label_->setPosition(background_->getPosition() + engine::Vec2(0, -50));
    addChild(label_, 2010);

    setContentSize(background_->getContentSize());
    return true;
}

void NotiBar::show(const std::string& text) {
    label_->setString(text);
    stopAllActions();
    setVisible(false);
    const float x = Game::SCREEN_CENTER.x;
    // With the top edge one picture height above the screen, the bottom edge just touches it: for
    // a 120 high bar on a 960 screen, y is 1080. The rise ends here too.
    const engine::Vec2 above(x, Game::SCREEN_SIZE.height + getContentSize().height);
    setPosition(above);
    setVisible(true);
    runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::MoveTo::create(kDropSeconds, {x, Game::SCREEN_SAFE_TOP})),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseIn::create(engine::MoveTo::create(kRiseSeconds, above), 3.0f),
        engine::DelayTime::create(kLingerSeconds), engine::CallFunc::create([this] { showCompleted(); })));
}

void NotiBar::showCompleted() { removeFromParentAndCleanup(true); }
