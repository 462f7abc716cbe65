// GachaNode: the gacha pop-up over the gacha page. Hidden until opened. This version is a plain
// panel with its close button; the draws arrive with the gacha itself.
#pragma once

#include "ui/PlainPanel.h"

class GachaScene;

class GachaNode : public PlainPanel {
public:
    static GachaNode* create(GachaScene* page);
    bool setup(GachaScene* page);
    void showMainNode();
    void playGachaAnimate();
    bool isGachaing() const { return false; }

private:
    GachaScene* page = nullptr;
};
