/*
 * Sets up window-sized scenes and layers, and a layer that fills its rectangle with one colour.
 * The colour is kept as the node's colour and opacity, so tints and fades inherited from parents
 * reach the quad that draw adds to the context's list.
 */
#include "engine/scene/Scene.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    // With the anchor ignored, the position places the node's origin, and the anchor no longer
    // shifts the transform.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        // The pool takes over the creating reference, so a caller that keeps the layer must retain
        // it or add it to a parent.
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch to LayerColor::init, which calls
    // back here without end.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Comes after Layer::init, which has just set the window's size.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || getDisplayedOpacity() == 0) return;
    const Size& s = getContentSize();
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    Vertex q[4] = {{world.apply({0, 0}), 0, 1, c},
                   {world.apply({s.width, 0}), 1, 1, c},
                   {world.apply({0, s.height}), 0, 0, c},
                   {world.apply({s.width, s.height}), 1, 0, c}};
    context.list->addQuad(nullptr, q);
}

}  // namespace engine
