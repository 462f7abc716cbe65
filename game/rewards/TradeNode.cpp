// TradeNode: layout · the offer · the exchange and its result · putting it off.
#include "rewards/TradeNode.h"

#include "core/CoinMark.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/SetUpNode.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "persistence/DataManager.h"
#include "platform/LocaleManager.h"
#include "rewards/RewardTables.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"
#include "ui/SmartText.h"

using namespace engine;

namespace {

// Offers coins worth two rewarded videos for five diamonds and carries out the exchange. Each
// opening through show works out the amount anew and lights or greys the yes button; a yes goes
// through tradeBtnCallback to showResultNode, which both shows the result and makes the trade. The
// pop-up can be left in two ways, each with its own callback: the cross and the later button
// decline, while the hide button and the closing of the result hide. The node starts invisible,
// and its own blocker lies under both the offer and the result.
const Color3B kTextBlue(5, 166, 214);
const Color3B kAmountGreen(168, 245, 27);
const Color3B kOrange(239, 151, 24);
const Color3B kDisabledTint(110, 110, 110);
constexpr float kMargin = 16;

// The normal picture is tinted by hand to show the state; white multiplies by one and so brings
// back its own colours.
void showEnabled(SmartButton* button, bool enabled) {
    button->setEnabled(enabled);
    button->getRendererNormal()->setColor(enabled ? Color3B(255, 255, 255) : kDisabledTint);
}

// A full-screen touch blocker at `at`, so nothing under the pop-up can be touched.
SmartButton* makeBlocker(Vec2 at) {
    auto* blocker = SmartButton::create("none.png");
    const Size none = blocker->getContentSize();
    // Skipped for a picture without a size, which would divide by zero. Otherwise the blocker
    // reaches 1.2 times the screen in both directions.
    if (none.width > 0 && none.height > 0)
        blocker->setScale(Game::SCREEN_SIZE.width / none.width * 1.2f, Game::SCREEN_SIZE.height / none.height * 1.2f);
    blocker->setPressedActionEnabled(false);
    blocker->setZoomScale(0);
    blocker->setPosition(at);
    return blocker;
}

SmartText* makeText(const std::string& text, bool bold, float size, const char* tag, const Color3B& tagColor) {
    auto* label = SmartText::create("", Game::getTxtFontName(bold), size);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setTextColor(tag, tagColor);
    label->setString(text);
    return label;
}

// A text that would run past the pop-up's edge is drawn smaller instead.
void keepWithin(SmartText* text, float width) {
    // Expects the width before scaling. A text 600 wide with 480 to fill gets 480 / 600 = 0.8; one
    // that fits is set back to 1, so a label used again for a shorter amount returns to full size.
    // A width of zero or less also leaves the scale at 1.
    const float natural = text->getContentSize().width;
    text->setScale(natural > width && width > 0 ? width / natural : 1.0f);
}

}  // namespace

TradeNode* TradeNode::create(Callback onDecline, Callback onHide) {
    return createAndSetUp<TradeNode>(std::move(onDecline), std::move(onHide));
}

// --- Layout --------------------------------------------------------------------------------------

bool TradeNode::setup(Callback onDecline, Callback onHide) {
    game = Game::getInstance();
    declineCallback = std::move(onDecline);
    hideCallback = std::move(onHide);
    setName("trade");
    addChild(makeBlocker({0, 0}), 0);

    auto* background = Sprite::createWithSpriteFrameName("bg_popup_movie.png");
    const Size bg = background->getContentSize();
    mainNode = Node::create();
    mainNode->setName("tradePanel");
    // The panel has the size of its background, which is centred in it, so positions inside either
    // of them mean the same point.
    mainNode->setContentSize(bg);
    mainNode->setAnchorPoint({0.5f, 0.5f});
    addChild(mainNode, 1);
    background->setPosition(bg.width / 2, bg.height / 2);
    mainNode->addChild(background, 0);

    auto* picture = Sprite::createWithSpriteFrameName("bonus_image.png");
    const Vec2 p(bg.width / 2, bg.height - picture->getContentSize().height / 2 - 70);
    picture->setPosition(p);
    background->addChild(picture, 10);

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("tradeClose");
    close->setPosition(bg.width - 0.8f * close->getContentSize().width, bg.height - 10);
    // The cross counts as putting the trade off, just like the later button, and not as hiding it.
    close->addClickEventListener([this](Ref* sender) { noBtnCallback(sender); });
    background->addChild(close, 30);

    // The two Chinese texts are short: their first line stands further right.
    const int language = LocaleManager::getInstance()->getLanguage();
    const bool chinese = language == LANGUAGE_TRADITIONAL_CHINESE || language == LANGUAGE_SIMPLIFIED_CHINESE;
    texts[0] = makeText(LocalizedString("TRADE_DESC_TEXT_1"), true, 28, "blue", kTextBlue);
    texts[0]->setAnchorPoint({1, 0.5f});
    texts[0]->setPosition(p.x - 40 + (chinese ? 30.0f : 0.0f), p.y - 130);
    // The text ends at its position and runs to the left, so the room it has is its own x less the
    // margin. On a background 600 wide, p.x is 300, x is 260 and 244 points remain; the Chinese
    // shift makes that 290 and 274.
    keepWithin(texts[0], texts[0]->getPositionX() - kMargin);
    background->addChild(texts[0], 20);
    // Left empty here, since updateNode fills and fits it at each opening. The tag is called blue
    // but is painted green in this line.
    texts[1] = makeText("", true, 32, "blue", kAmountGreen);
    texts[1]->setAnchorPoint({0.5f, 1});
    texts[1]->setPosition(p.x, p.y - 140);
    background->addChild(texts[1], 20);
    texts[2] = makeText(LocalizedString("TRADE_DESC_TEXT_3"), true, 28, "blue", kTextBlue);
    texts[2]->setAnchorPoint({0, 0.5f});
    texts[2]->setPosition(p.x + 40, p.y - 210);
    // The mirror case: this text starts at its position and runs to the right. With a background
    // 600 wide it starts at 340, which leaves 600 - 16 - 340 = 244 points.
    keepWithin(texts[2], bg.width - kMargin - texts[2]->getPositionX());
    background->addChild(texts[2], 20);

    auto* badge = Sprite::createWithSpriteFrameName("bg_badge.png");
    badge->setPosition(p.x + 170, p.y - 130);
    background->addChild(badge, 20);
    badgeLabel = Label::createWithTTF("0", Game::getTxtFontName(false), 16);
    badgeLabel->setName("tradeDiamond");
    badgeLabel->setTextColor(Color4B(kOrange.r, kOrange.g, kOrange.b, 255));
    badgeLabel->setAnchorPoint({1, 0.5f});
    badgeLabel->setPosition(88, 15);
    badge->addChild(badgeLabel, 1);

    yesButton = SmartButton::create("btn_evaluation_yes.png", "", "", Widget::TextureResType::Plist);
    yesButton->setName("tradeYes");
    yesButton->setPosition(bg.width / 2 - 100, 120);
    yesButton->addClickEventListener([this](Ref* sender) { tradeBtnCallback(sender); });
    background->addChild(yesButton, 30);
    auto* later = SmartButton::create("btn_later.png", "", "", Widget::TextureResType::Plist);
    later->setName("tradeLater");
    later->setPosition(bg.width / 2 + 100, 120);
    later->addClickEventListener([this](Ref* sender) { noBtnCallback(sender); });
    background->addChild(later, 30);

    auto* hide = SmartButton::create("btn_hidden.png", "", "", Widget::TextureResType::Plist);
    hide->setName("tradeHide");
    hide->setPosition(bg.width - 0.8f * hide->getContentSize().width, 50);
    hide->addClickEventListener([this](Ref* sender) { hideBtnCallback(sender); });
    background->addChild(hide, 30);
    auto* hideText = SmartText::create("", Game::getTxtFontName(false), 14);
    hideText->setTextColor("orange", kOrange);
    hideText->getVirtualRenderer()->setAlignment(TextHAlignment::Right);
    hideText->setString(LocalizedString("TRADE_HIDE_TEXT"));
    hideText->setAnchorPoint({1, 0.5f});
    hideText->setPosition(hide->getPositionX() - 60, hide->getPositionY());
    background->addChild(hideText, 30);

    setVisible(false);
    return true;
}

// --- The offer -----------------------------------------------------------------------------------

void TradeNode::show() {
    updateNode();
    setVisible(true);
    // A trade hides the panel in favour of the result, so a later opening has to bring it back.
    mainNode->setVisible(true);
}

void TradeNode::updateNode() {
    // The badge shows the diamonds the player holds, not the price.
    badgeLabel->setString(fillText("%d", {game->diamond}));
    // The amount is the one of the moment the offer opens, whatever happens before the trade.
    amount = game->calMovieReward() * TRADE_VIDEO_REWARDS;
    texts[1]->setString(offerLine(amount));
    const float width = mainNode->getContentSize().width - 2 * kMargin;
    keepWithin(texts[1], width);
    // Below the price the trade cannot be made.
    showEnabled(yesButton, canTrade());
    // These facts describe the moment of opening; they are not published again when the trade is
    // made.
    Facts::get().setText("trade.amount", amount.toNumString());
    Facts::get().setFlag("trade.yesLit", canTrade());
}

// The markup colours only the amount; joinPhrases puts it together with the translated phrase.
std::string TradeNode::offerLine(const TrillionNumber& amount) {
    return LocaleManager::getInstance()->joinPhrases(
        std::string("{tag=\"blue\"}") + CoinMark::amount(amount) + "{/tag}", LocalizedString("TRADE_DESC_TEXT_2"));
}

// Carries no markup, because the result is a plain Label with one colour for the whole line.
std::string TradeNode::resultLine(const TrillionNumber& amount) {
    return LocaleManager::getInstance()->joinPhrases(CoinMark::amount(amount), LocalizedString("TRADE_GET_TEXT"));
}

// Both conditions must hold: with 4 diamonds the answer is no, with 5 it is yes until
// tradeCoinTraded is set. The button's look, the tap and the exchange all ask here, so a new
// condition belongs in this place.
bool TradeNode::canTrade() const { return game->diamond >= TRADE_DIAMOND_PRICE && !game->tradeCoinTraded; }

void TradeNode::tradeBtnCallback(Ref*) {
    playClickSound();
    // Asked again at the tap, since the button was lit when the offer opened and the diamonds may
    // have changed since.
    if (!canTrade()) return;
    // Hands over the amount fixed at the opening, so the player gets exactly what the offer
    // showed.
    showResultNode(amount);
}

// --- The exchange and its result -----------------------------------------------------------------

void TradeNode::showResultNode(const TrillionNumber& traded) {
    // Checked before anything is changed: the first run sets tradeCoinTraded, so a second call
    // returns here without taking diamonds again.
    if (!canTrade()) return;
    mainNode->setVisible(false);
    // Closing a result only hides it, so the node of an earlier trade can still be a child here
    // and is removed before its successor is built.
    if (resultNode) resultNode->removeFromParent();

    auto* background = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    const Size bg = background->getContentSize();
    const Vec2 centre(bg.width / 2, bg.height / 2);
    resultNode = Node::create();
    resultNode->setName("tradeResult");
    resultNode->setContentSize(bg);
    resultNode->setAnchorPoint({0.5f, 0.5f});
    addChild(resultNode, 2);
    background->setPosition(centre);
    resultNode->addChild(background, 0);
    auto* picture = Sprite::createWithSpriteFrameName("bonus_get_image.png");
    picture->setPosition(centre + Vec2(0, 70));
    resultNode->addChild(picture, 10);
    resultLabel = Label::createWithTTF(resultLine(traded), Game::getTxtFontName(true), 32, {500, 0},
                                       TextHAlignment::Center, TextVAlignment::Top);
    resultLabel->setTextColor(Color4B(kAmountGreen.r, kAmountGreen.g, kAmountGreen.b, 255));
    resultLabel->setLineSpacing(-3);
    resultLabel->setPosition(centre + Vec2(0, -70));
    resultNode->addChild(resultLabel, 10);
    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("tradeResultClose");
    close->setPosition(bg.width - 0.8f * close->getContentSize().width, bg.height - 10);
    close->addClickEventListener([this](Ref*) {
        playClickSound();
        // The trade is already complete when this button can be pressed; closing grants nothing
        // more.
        closeResult();
    });
    resultNode->addChild(close, 20);

    // The diamonds, the coins and the day's mark go to the save together: after a stop at any
    // moment the trade is either not made or made and marked, never made twice.
    game->diamond -= TRADE_DIAMOND_PRICE;
    // Has to come before the save below, which reads the coin balance and the totals from the game
    // and would otherwise write their values from before the trade.
    game->addCoin(traded);
    game->tradeCoinTraded = true;
    const bool saved = DataManager::getInstance()->saveDataTogether(
        {{DIAMOND_KEY, DataManager::toText(game->diamond)},
         {CURR_COIN_KEY, game->coin.toNumString()},
         {ALL_RD_TOTAL_COIN_KEY, game->allRdTotalCoin.toNumString()},
         {CURR_RD_TOTAL_COIN_KEY, game->curRdTotalCoin.toNumString()},
         {TOWER_TOTAL_COIN_KEY, game->towerTotalCoin.toNumString()},
         {TRADE_COIN_TRADED_KEY, DataManager::toText(true)}},
        true);
    // A failed save does not undo the trade: the diamonds, coins and mark stay changed in memory.
    if (!saved) logOnce("trade-save", "the trade could not be saved; the periodic save will keep trying");
    game->autoSave();
}

void TradeNode::closeResult() {
    if (resultNode) resultNode->setVisible(false);
    // Ends in the hide callback, not the decline one, because the trade was made. The null sender
    // keeps the click from sounding twice, as the result's close button has already played it.
    hideBtnCallback(nullptr);
}

// --- Putting it off ------------------------------------------------------------------------------

void TradeNode::noBtnCallback(Ref*) {
    playClickSound();
    setVisible(false);
    // The pop-up is already invisible when the callback runs, and the callback may be empty.
    if (declineCallback) declineCallback();
}

// Serves the hide button, which passes itself as sender, and closeResult, which passes null to
// stay silent.
void TradeNode::hideBtnCallback(Ref* sender) {
    if (sender) playClickSound();
    setVisible(false);
    if (hideCallback) hideCallback();
}
