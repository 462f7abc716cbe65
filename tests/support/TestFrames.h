// Sheet frames made in memory for widget tests: a flat-coloured picture of a given size under a
// given name, as if a sprite sheet had provided it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

inline void addTestFrame(const std::string& name, int width, int height,
                         uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    engine::Texture* texture = engine::Texture::createWithPixels(width, height, std::move(rgba));
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}
