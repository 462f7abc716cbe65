// RestNode: the rest panel that opens after three minutes without a touch while the battle runs,
// with a medium-rectangle banner (banner slot 1) while it shows. Hidden until then; closed by its
// button. The banner goes with the panel, also when the panel leaves with its scene.
#pragma once

#include "engine/scene/Node.h"

class SmartButton;
namespace engine {
class Sprite;
}

class RestNode : public engine::Node {
public:
    // The banner slot shown inside the panel.
    static constexpr int kBannerSlot = 1;
    static constexpr float kBreakFrameSeconds = 0.2f;
    static constexpr int kBreakFrames = 8;

    static RestNode* create();
    bool setup();
    void setupRestNode();
    void show();
    void closeBtnCallback(engine::Ref* sender);
    void blockCallback(engine::Ref* sender);

    void onExit() override;

    engine::Sprite* getBreakSprite() const { return breakSprite; }

private:
    void hideBanner();

    engine::Sprite* breakSprite = nullptr;
    bool bannerShown = false;
};
