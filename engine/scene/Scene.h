// Scenes (the root of what is on screen), layers, and flat-coloured layers.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A scene covers the whole screen; its origin is the screen's bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // The sprite sheets this scene draws from ("artworks/plist/top.plist", ...), those it shows
    // first named first. When the screen shows pictures, the director decodes their pages
    // before the scene's first frame, on worker threads while the scene before it still runs,
    // as far as the texture memory budget goes. None unless a scene says.
    virtual std::vector<std::string> requiredSheets() const { return {}; }
};

// A full-screen grouping node.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A rectangle of one colour, drawn at its content size.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(RenderContext& context, const AffineTransform& worldTransform) override;
};

}  // namespace engine
