/*
 * Builds centred full-screen nodes by measuring the loaded picture and scaling it against
 * Game::SCREEN_SIZE, and lists the sheets that a set of frames needs. The builders return the node
 * without a parent, so the caller has to add it to its scene. The sheet list is read from the
 * sprite frame cache, so a frame not found there adds nothing to it.
 */
#include "scenes/SceneParts.h"

#include <algorithm>

#include "core/Game.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "ui/SmartButton.h"

using namespace engine;

Sprite* makeScreenCover(uint8_t opacity) {
    auto* black = Sprite::create("black.png");
    const Size picture = black->getContentSize();
    // A picture without a size would divide by zero, so it keeps its scale. The factor 1.02 lets
    // the cover overhang: on a screen 640 wide it is 652.8 wide.
    if (picture.width > 0 && picture.height > 0)
        black->setScale(Game::SCREEN_SIZE.width / picture.width * 1.02f, Game::SCREEN_SIZE.height / picture.height * 1.02f);
    black->setPosition(Game::SCREEN_CENTER);
    black->setOpacity(opacity);
    return black;
}

SmartButton* makeScreenTapArea(const std::string& name, std::function<void(Ref*)> onTap) {
    auto* area = SmartButton::create("none.png");
    area->setName(name);
    area->setZoomScale(0);
    const Size none = area->getContentSize();
    if (none.width > 0 && none.height > 0)
        area->setScale(Game::SCREEN_SIZE.width / none.width, Game::SCREEN_SIZE.height / none.height);
    area->setPosition(Game::SCREEN_CENTER);
    area->addClickEventListener(std::move(onTap));
    return area;
}

Sprite* makeScreenPicture(const std::string& frame) {
    auto* picture = Sprite::createWithSpriteFrameName(frame);
    const Size size = picture->getContentSize();
    // One factor for both axes keeps the proportions. On a 640 x 1136 screen a 640 x 960 picture
    // gets max(1, 1, 1.183), and its sides run off the screen.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max({1.0f, Game::SCREEN_SIZE.width / size.width, Game::SCREEN_SIZE.height / size.height}));
    picture->setPosition(Game::SCREEN_CENTER);
    return picture;
}

std::vector<std::string> sheetsHolding(std::initializer_list<const char*> frames) {
    return sheetsHolding(std::vector<std::string>(frames.begin(), frames.end()));
}

std::vector<std::string> sheetsHolding(const std::vector<std::string>& frames) {
    std::vector<std::string> sheets;
    auto add = [&sheets](const std::string& sheet) {
        if (!sheet.empty() && std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.push_back(sheet);
    };
    auto* cache = SpriteFrameCache::getInstance();
    for (const std::string& name : frames)
        if (const SpriteFrame* frame = cache->findSpriteFrame(name)) add(frame->getSheet());
    const int language = LocaleManager::getInstance()->getLanguage();
    // Added last, and skipped by add when a frame above already brought the same sheet.
    for (int i = 1; i <= 2; ++i) add(LocaleManager::spriteSheetName(language, i));
    return sheets;
}
