// TradeNode: the daily trade offer (diamonds for coins). Hidden until its button is tapped. This
// version is a plain panel whose close declines the offer; the trade itself arrives with the
// log-in bonus and trade.
#pragma once

#include <functional>

#include "ui/PlainPanel.h"

class TradeNode : public PlainPanel {
public:
    using Callback = std::function<void()>;
    // `onDecline` runs when the offer is closed without a trade, `onHide` once a trade was made.
    static TradeNode* create(Callback onDecline, Callback onHide);
    bool setup(Callback onDecline, Callback onHide);
    void show();

private:
    Callback declined, hidden;
};
