/*
 * These free functions build nodes and hand them to the caller, who adds them to a tree of its
 * own. centred makes an outer node anchored at its middle and an inner body shifted by half the
 * size, so whatever goes into the body is placed from the centre; closeCorner answers in those
 * same coordinates. cheeringFigure starts its own endless animation, provided its frames are
 * found.
 */
#include "ads/PanelLayout.h"

#include <vector>

#include "core/TextFormat.h"
#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace PanelLayout {

namespace {
constexpr float kFigureFrameSeconds = 0.2f;
constexpr int kMostFigureFrames = 20;
// The battle's figures are small; the result shows it larger.
constexpr float kFigureScale = 2.0f;
}  // namespace

Node* centred(const char* name, const Size& size, Node*& body) {
    auto* panel = Node::create();
    panel->setName(name);
    panel->setContentSize(size);
    panel->setAnchorPoint({0.5f, 0.5f});
    body = Node::create();
    body->setPosition(size.width / 2, size.height / 2);
    panel->addChild(body);
    return panel;
}

// For a 600 by 400 panel and a 50 by 50 button this gives x = 300 - 40 = 260 and y = 200 - 30 =
// 170.
Vec2 closeCorner(const Size& size, const SmartButton* close) {
    const Size c = close->getContentSize();
    return {size.width / 2 - c.width * 0.8f, size.height / 2 - c.height * 0.6f};
}

SmartButton* frameButton(const char* picture, const char* name) {
    auto* button = SmartButton::create(picture, "", "", Widget::TextureResType::Plist);
    button->setName(name);
    return button;
}

Sprite* cheeringFigure() {
    auto* figure = Sprite::createWithSpriteFrameName("31_front.png");
    figure->setScale(kFigureScale);
    std::vector<SpriteFrame*> frames;
    auto* cache = SpriteFrameCache::getInstance();
    // The search ends at the first missing number, so a gap cuts the swing short. With no frame at
    // all the figure stands still.
    for (int i = 0; i < kMostFigureFrames; ++i) {
        SpriteFrame* frame = cache->findSpriteFrame(fillText("31_attack_%02d.png", {i}));
        if (!frame) break;
        frames.push_back(frame);
    }
    if (!frames.empty())
        if (Animate* swing = Animate::create(Animation::createWithSpriteFrames(frames, kFigureFrameSeconds)))
            figure->runAction(RepeatForever::create(swing));
    return figure;
}

}  // namespace PanelLayout
