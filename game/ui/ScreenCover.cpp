/*
 * Stretches a small picture over the screen by scaling each axis separately. Neither function adds
 * its result to a parent, so the caller has to do that.
 */
#include "ui/ScreenCover.h"

#include "core/Game.h"
#include "engine/scene/Sprite.h"
#include "ui/SmartButton.h"

using namespace engine;

SmartButton* createScreenButton(bool swallowTouches) {
    auto* button = SmartButton::create("none.png");
    const Size picture = button->getContentSize();
    // A 1 × 1 picture on a 640 × 960 screen gets the scales 640 and 960. An empty picture keeps
    // its scale, which avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        button->setScale(Game::SCREEN_SIZE.width / picture.width, Game::SCREEN_SIZE.height / picture.height);
    button->setZoomScale(0);
    button->setSwallowTouches(swallowTouches);
    return button;
}

Sprite* createScreenBlack(uint8_t opacity) {
    auto* black = Sprite::create("black.png");
    const Size picture = black->getContentSize();
    // A little over the screen, so no edge shows under rounding.
    if (picture.width > 0 && picture.height > 0)
        black->setScale(Game::SCREEN_SIZE.width / picture.width * 1.02f,
                        Game::SCREEN_SIZE.height / picture.height * 1.02f);
    black->setOpacity(opacity);
    return black;
}
