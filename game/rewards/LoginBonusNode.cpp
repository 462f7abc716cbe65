// LoginBonusNode: layout · showing the day · taking the bonus · closing.
#include "rewards/LoginBonusNode.h"

#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

const Color4B kTitleColor(165, 245, 22, 255);
const Color4B kDescColor(211, 139, 11, 255);
// A button that cannot be pressed is drawn darker (the buttons here have no disabled picture).
const Color3B kDisabledTint(110, 110, 110);

void showEnabled(SmartButton* button, bool enabled) {
    button->setEnabled(enabled);
    button->getRendererNormal()->setColor(enabled ? Color3B(255, 255, 255) : kDisabledTint);
}

}  // namespace

LoginBonusNode* LoginBonusNode::create() { return createAndSetUp<LoginBonusNode>(); }

// --- Layout --------------------------------------------------------------------------------------

bool LoginBonusNode::setup() {
    game = Game::getInstance();
    rewardList.assign(std::begin(LOGIN_BONUS_REWARD), std::end(LOGIN_BONUS_REWARD));
    setName("loginPanel");

    background = Sprite::createWithSpriteFrameName("bg_popup_login_bonus.png");
    const Size bg = background->getContentSize();
    // The pop-up is placed by its centre and covers its picture.
    setContentSize(bg);
    setAnchorPoint({0.5f, 0.5f});
    background->setPosition(bg.width / 2, bg.height / 2);
    addChild(background, 1);

    // Everything under the pop-up is out of reach while it shows.
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width * 1.2f, Game::SCREEN_SIZE.height / none.height * 1.2f);
    blocker->setPressedActionEnabled(false);
    blocker->setZoomScale(0);
    blocker->setPosition(bg.width / 2, bg.height / 2);
    blocker->addClickEventListener([this](Ref* sender) { blockCallback(sender); });
    addChild(blocker, 0);

    const std::string bold = Game::getTxtFontName(true);
    titleLabel = Label::createWithTTF("", bold, 24);
    titleLabel->setTextColor(kTitleColor);
    titleLabel->setAnchorPoint({0, 1});
    titleLabel->setPosition(20, bg.height - 12);
    background->addChild(titleLabel, 2000);

    for (int i = 0; i < LOGIN_BONUS_DAYS; ++i) {
        boxes[i] = Sprite::createWithSpriteFrameName("box_00.png");
        boxes[i]->setAnchorPoint({0.5f, 0});
        boxes[i]->setPosition(74 + 97.0f * static_cast<float>(i), 370);
        background->addChild(boxes[i], 10);
        stamps[i] = Sprite::createWithSpriteFrameName("received.png");
        stamps[i]->setAnchorPoint({0.5f, 0});
        stamps[i]->setPosition(boxes[i]->getPositionX() - 5, boxes[i]->getPositionY() - 9);
        stamps[i]->setVisible(false);
        background->addChild(stamps[i], 11);
    }

    bonusTitleLabel = Label::createWithTTF("", bold, 28);
    bonusTitleLabel->setAnchorPoint({0.5f, 1});
    bonusTitleLabel->setPosition(bg.width / 2, 222);
    background->addChild(bonusTitleLabel, 20);

    rewardIcon = Sprite::createWithSpriteFrameName(LOGIN_BONUS_ICON[0]);
    rewardIcon->setPosition(110, 110);
    background->addChild(rewardIcon, 20);
    auto* rewardCaption = Sprite::createWithSpriteFrameName("txt_login_reward.png");
    rewardCaption->setPosition(270, 130);
    background->addChild(rewardCaption, 20);

    // The number of diamonds, then the diamond, then the words after them.
    rewardLabel = LabelAtlas::create("1234", "number/number_coin_head.png", 24, 32, ',');
    rewardLabel->setAnchorPoint({1, 0});
    rewardLabel->setPosition(240, 70);
    background->addChild(rewardLabel, 2010);
    unitSprite = Sprite::createWithSpriteFrameName("txt_unit.png");
    unitSprite->setAnchorPoint({0, 0});
    unitSprite->setPosition(rewardLabel->getPositionX() + 5, rewardLabel->getPositionY() + 3);
    background->addChild(unitSprite, 2010);
    descLabel = Label::createWithTTF(LocalizedString("MOVIE_MONEY_DESC_TEXT"), bold, 36);
    descLabel->setTextColor(kDescColor);
    descLabel->setAnchorPoint({0, 0});
    descLabel->setPosition(unitSprite->getPositionX() + unitSprite->getContentSize().width + 10,
                           unitSprite->getPositionY() - 11);
    background->addChild(descLabel, 2010);

    getButton = SmartButton::create("btn_get_login.png", "", "", Widget::TextureResType::Plist);
    getButton->setName("loginGet");
    getButton->setPosition(450, 110);
    getButton->addClickEventListener([this](Ref* sender) { getBtnCallback(sender); });
    background->addChild(getButton, 30);
    // Words too long for the room before the button go under the number instead of under the
    // button.
    const float room = getButton->getPositionX() - getButton->getContentSize().width / 2 - 8 - descLabel->getPositionX();
    if (descLabel->getContentSize().width > room) {
        descLabel->setAnchorPoint({0, 1});
        descLabel->setPosition(rewardIcon->getPositionX() + rewardIcon->getContentSize().width / 2 + 10,
                               rewardLabel->getPositionY() - 2);
        const float width = bg.width - 16 - descLabel->getPositionX();
        if (descLabel->getContentSize().width > width) descLabel->setScale(width / descLabel->getContentSize().width);
    }

    closeButton = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    closeButton->setName("loginClose");
    closeButton->setPosition(bg.width - 0.8f * closeButton->getContentSize().width, bg.height - 10);
    closeButton->setVisible(false);
    closeButton->addClickEventListener([this](Ref* sender) { closeBtnCallback(sender); });
    background->addChild(closeButton, 2020);

    setVisible(false);
    return true;
}

// --- Showing the day -----------------------------------------------------------------------------

void LoginBonusNode::show() {
    setVisible(true);
    updateInfo();
}

void LoginBonusNode::updateInfo() {
    const int day = loginBonusDay(game->loginBonusDayCount);
    const bool taken = game->loginBonusReceived;
    rewardIcon->setSpriteFrame(LOGIN_BONUS_ICON[day - 1]);
    // The days of this cycle already taken are open and stamped; today's too once taken.
    for (int i = 0; i < LOGIN_BONUS_DAYS; ++i) markBox(i, i < day - 1 || (taken && i == day - 1));
    // Shown this way only once the bonus is taken: then it must still be possible to close it.
    closeButton->setVisible(taken);
    auto* locale = LocaleManager::getInstance();
    titleLabel->setString(fillText(locale->getString("LOGIN_TITLE"), {day}));
    bonusTitleLabel->setString(fillText(locale->getString("LOGIN_BONUS_TITLE"), {day}));
    rewardLabel->setString(fillText("%d", {rewardList[day - 1]}));
    showEnabled(getButton, !taken);
}

void LoginBonusNode::markBox(int i, bool taken) {
    boxes[i]->setSpriteFrame(taken ? "box_02.png" : "box_00.png");
    stamps[i]->setVisible(taken);
}

// --- Taking the bonus ----------------------------------------------------------------------------

void LoginBonusNode::getBtnCallback(Ref*) {
    playClickSound();
    // A second tap (or one that arrives after the day was taken elsewhere) pays nothing.
    if (game->loginBonusReceived) {
        updateInfo();
        return;
    }
    const int day = loginBonusDay(game->loginBonusDayCount);
    showEnabled(getButton, false);
    closeButton->setVisible(true);
    markBox(day - 1, true);

    game->diamond += rewardList[day - 1];
    game->loginBonusReceived = true;
    ++game->questLoginBonusCount;
    // All three or none: a stop in between must neither pay twice nor lose the diamonds.
    DataManager::getInstance()->saveDataTogether(
        {{LOGIN_BONUS_RECEIVED_KEY, DataManager::toText(true)},
         {DIAMOND_KEY, DataManager::toText(game->diamond)},
         {QUEST_COUNTER_LOGIN_BONUS_KEY, DataManager::toText(game->questLoginBonusCount)}},
        true);
}

void LoginBonusNode::closeBtnCallback(Ref*) {
    playClickSound();
    setVisible(false);
}
