/*
 * Builds the panel around the node's own origin and keeps a banner in step with its visibility.
 * show() puts the banner up and sets bannerShown. Both ways out, the close button and leaving the
 * scene, go through hideBanner(), which clears the flag, so one showing leads to one hide of the
 * slot.
 */
#include "ui/RestNode.h"

#include "ads/AdsManager.h"
#include "core/Game.h"
#include "core/SetUpNode.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/render/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/ScreenCover.h"
#include "ui/SmartButton.h"

using namespace engine;

RestNode* RestNode::create() { return createAndSetUp<RestNode>(); }

bool RestNode::setup() {
    setName("restPanel");
    setupRestNode();
    // Scales every child, the blocker included, which therefore reaches past the screen's edges.
    setScale(1.15f, 1.05f);
    setVisible(false);
    return true;
}

void RestNode::setupRestNode() {
    auto* blocker = createScreenButton();
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    addChild(blocker);

    auto* background = Sprite::createWithSpriteFrameName("bg_popup.png");
    addChild(background, 1);
    const Size size = background->getContentSize();
    // The background is centred on the origin, so its corners lie half its size away; the title
    // hangs 20 right of and 12 below this one.
    const Vec2 topLeft(-size.width / 2, size.height / 2);

    auto* title = Label::createWithTTF(LocaleManager::getInstance()->getString("REST_TITLE"),
                                       Game::getTxtFontName(true), 24);
    title->setTextColor(Color4B(165, 245, 22, 255));
    title->setAnchorPoint({0, 1});
    title->setPosition(topLeft + Vec2(20, -12));
    addChild(title, 2000);

    // The seal cracks now and then: a pause, the eight frames, a pause, whole again.
    breakSprite = Sprite::createWithSpriteFrameName("break_00.png");
    breakSprite->setAnchorPoint({1, 0.5f});
    breakSprite->setPosition(20, size.height / 2 - 15);
    addChild(breakSprite, 2005);
    // One round lasts 2 + 8 × 0.2 + 2 = 5.6 seconds and repeats from setup on, also while the
    // panel is hidden.
    breakSprite->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.0f),
        Animate::create(Animation::createWithNumberedFrames("break_%02d.png", kBreakFrames, kBreakFrameSeconds)),
        DelayTime::create(2.0f), CallFunc::create([this] { breakSprite->setSpriteFrame("break_00.png"); }))));

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("restClose");
    const Size closeSize = close->getContentSize();
    close->setPosition(size.width / 2 - 0.8f * closeSize.width, size.height / 2 - 0.6f * closeSize.height);
    close->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    addChild(close, 2010);
}

void RestNode::show() {
    AdsManager::getInstance()->showBanner(kBannerSlot);
    bannerShown = true;
    setVisible(true);
}

void RestNode::closeBtnCallback(Ref*) {
    playClickSound();
    setVisible(false);
    hideBanner();
}

// Nothing to do: the blocker only has to take the touch, so a tap beside the close button leaves
// the panel open.
void RestNode::blockCallback(Ref*) {}

void RestNode::hideBanner() {
    // Closing and then leaving the scene comes here twice, and a panel never opened comes here
    // once on exit; without the flag, these would hide a slot this panel isn't showing.
    if (!bannerShown) return;
    bannerShown = false;
    AdsManager::getInstance()->hideBanner(kBannerSlot);
}

void RestNode::onExit() {
    // The scene is replaced under the panel (a tower cleared while the player was away): the
    // banner must not stay over the next one.
    hideBanner();
    Node::onExit();
}
