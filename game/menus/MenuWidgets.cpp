/*
 * Builds the labels and buy buttons of the menu rows and changes their nodes with as few writes as
 * it can. setShown, setPicture and setFrame compare first and write after, so callers may run them
 * every frame. The two place functions work from a node's left edge, found from its position,
 * anchor and scaled width, so they must run after the texts are set.
 */
#include "menus/MenuWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Game.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace menu {

std::string frameName(const char* pattern, int value) {
    char name[64];
    // A name over 63 characters is cut off, not overrun.
    std::snprintf(name, sizeof name, pattern, value);
    return name;
}

Label* makeLabel(const std::string& text, bool bold, float size, const Color4B& colour, Vec2 anchor,
                 const std::string& name) {
    Label* label = Label::createWithTTF(text, Game::getTxtFontName(bold), size);
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    if (!name.empty()) label->setName(name);
    return label;
}

SmartButton* makeBuyButton(const std::string& picture, const std::string& name, std::function<void()> action) {
    auto* button = SmartButton::create(picture, "", "", Widget::TextureResType::Plist);
    button->setName(name);
    button->addClickEventListener([action](Ref*) { action(); });
    button->addLongPressEventListener([action](SmartButton*) { action(); });
    return button;
}

void setShown(Node* node, bool visible) {
    if (node->isVisible() != visible) node->setVisible(visible);
}

void setPicture(Button* button, const char* frame) {
    if (button->getNormalTextureName() != frame) button->loadTextureNormal(frame, Widget::TextureResType::Plist);
}

void setFrame(Sprite* sprite, std::string& shown, const std::string& frame) {
    if (shown == frame) return;
    sprite->setSpriteFrame(frame);
    shown = frame;
}

namespace {

float scaledWidth(const Node* node) { return node->getContentSize().width * std::fabs(node->getScaleX()); }

float leftEdge(const Node* node) { return node->getPositionX() - node->getAnchorPoint().x * scaledWidth(node); }

}  // namespace

void placeLeftOf(Node* left, const Node* right) { left->setPosition(leftEdge(right), right->getPositionY()); }

void placeIncrement(Node* increment, const Node* value) {
    // With the value's left edge at -90, a width of 60 gives 85 and puts the increment's left edge
    // at -5; a width of 100 gives 106 and puts it at 16.
    const float x = leftEdge(value) + std::max(85.0f, scaledWidth(value) + 6);
    increment->setPosition(x + increment->getAnchorPoint().x * scaledWidth(increment), value->getPositionY());
}

}  // namespace menu
