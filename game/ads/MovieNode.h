// MovieNode: the rewarded-video panel of one kind (0 coins, 1 shop diamonds, 2 cooldown refresh).
// This version is a plain panel with its close button; the video, its reward and the result
// arrive with the video panels.
#pragma once

#include "core/TrillionNumber.h"
#include "ui/PlainPanel.h"

class MovieNode : public PlainPanel {
public:
    static MovieNode* create(int kind);
    bool setup(int kind);
    void show();
    // Shows a paid amount on its own (a rewarded share).
    void ShowResultNode(const TrillionNumber& amount);
    int getKind() const { return kind; }

private:
    void close();

    int kind = 0;
};
