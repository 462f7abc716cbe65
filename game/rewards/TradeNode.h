// TradeNode: the daily trade offer. Once a day the player may give 5 diamonds for the coins of
// two rewarded videos (the amount is fixed when the offer opens). The offer can be put off
// ("later", close: it stays open for the day) or hidden for the day; a trade made shows its
// result, and the day is marked traded at the exchange itself.
//
// Named nodes: "tradePanel" (the offer), "tradeYes", "tradeLater", "tradeHide", "tradeClose";
// the result "tradeResult" with "tradeResultClose". Placed by its centre; hidden until shown.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "core/TrillionNumber.h"
#include "engine/scene/Node.h"

class Game;
class SmartButton;
class SmartText;
namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

class TradeNode : public engine::Node {
public:
    using Callback = std::function<void()>;
    // `onDecline` runs when the offer is put off, `onHide` when it is done for the day (hidden,
    // or traded and the result closed).
    static TradeNode* create(Callback onDecline, Callback onHide);
    bool setup(Callback onDecline, Callback onHide);

    // Fills in the offer as it stands now and shows it.
    void show();
    // The diamonds owned, the amount offered (worth two videos now) and whether the trade can
    // be made.
    void updateNode();
    void tradeBtnCallback(engine::Ref* sender);
    void noBtnCallback(engine::Ref* sender);
    void hideBtnCallback(engine::Ref* sender);
    // Makes the exchange, once, and shows what it brought.
    void showResultNode(const TrillionNumber& amount);

    // The offer's second line ("{tag="blue"}amount円{/tag}" and "TRADE_DESC_TEXT_2") and the
    // result's line (the amount and "TRADE_GET_TEXT"), joined as the language writes them.
    static std::string offerLine(const TrillionNumber& amount);
    static std::string resultLine(const TrillionNumber& amount);

    const TrillionNumber& getAmount() const { return amount; }
    engine::Node* getMainNode() const { return mainNode; }
    engine::Node* getResultNode() const { return resultNode; }
    SmartButton* getYesButton() const { return yesButton; }
    SmartText* getOfferText() const { return texts[1]; }
    SmartText* getText(int i) const { return texts[i]; }
    engine::Label* getBadgeLabel() const { return badgeLabel; }

private:
    // Whether the player can pay and has not traded today.
    bool canTrade() const;
    void closeResult();

    Game* game = nullptr;
    Callback declineCallback, hideCallback;
    TrillionNumber amount;
    engine::Node* mainNode = nullptr;
    engine::Node* resultNode = nullptr;
    SmartText* texts[3] = {};
    engine::Label* badgeLabel = nullptr;
    engine::Label* resultLabel = nullptr;
    SmartButton* yesButton = nullptr;
};
