/*
 * Draws a string from a texture cut into a grid of equal cells, one cell per byte of text.
 * Creation fixes the cell size, the first character code and the texture, and setString then only
 * stores the text and resizes the content box. Nothing is cached per glyph: draw looks up each
 * byte's cell through glyphRect on every call and adds one quad for it to the context's draw list.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    auto* label = new LabelAtlas();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    label->release();
    return nullptr;
}

bool LabelAtlas::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Sizes must be positive because glyphRect divides by them. A map that fails to load still counts
// as success, with the placeholder texture in its place.
bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        logf(LogLevel::Warning, "character map %s with glyphs of %d x %d", charMapFile.c_str(), itemWidth,
             itemHeight);
        return false;
    }
    init();
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    Texture* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        // Each glyph shows the checker, so the missing map is plain to see.
        texture = TextureCache::getInstance()->getPlaceholderTexture();
        placeholder_ = true;
    }
    texture->setAliasTexParameters();
    // Holds a reference of the label's own, which the destructor gives back.
    texture->retain();
    texture_ = texture;
    // Comes after the cell size is set, since the content size is computed from it.
    setString(text);
    return true;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

// The width counts bytes, so a multi-byte UTF-8 character takes several cells.
void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                    static_cast<float>(itemHeight_)});
}

// Cells are numbered row by row from the top left, starting at startChar_. With 10 columns and a
// start of 48, code 59 has index 11: column 1, row 1. Partial cells at the right or bottom edge
// don't count.
bool LabelAtlas::glyphRect(unsigned char c, Rect& out) const {
    if (!texture_ || placeholder_) return false;
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    int index = static_cast<int>(c) - startChar_;
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    out = Rect(static_cast<float>((index % columns) * itemWidth_), static_cast<float>((index / columns) * itemHeight_),
               static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    return true;
}

void LabelAtlas::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || !texture_ || getDisplayedOpacity() == 0) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The whole texture is the default cell, which the placeholder keeps.
        Rect cell(0, 0, tw, th);
        if (!placeholder_ && !glyphRect(static_cast<unsigned char>(text_[i]), cell)) {
            logOnce("atlas lacks:" + texture_->getPath() + text_[i],
                    "character map " + texture_->getPath() + " has no glyph for '" + text_[i] + "'");
            // The position comes from i, so a skipped glyph leaves a gap one cell wide.
            continue;
        }
        float left = cell.getMinX() / tw, right = cell.getMaxX() / tw;
        float top = cell.getMinY() / th, bottom = cell.getMaxY() / th;
        float x = w * static_cast<float>(i);
        // Node y runs up while texture rows run down, so the vertices at y = 0 take the cell's
        // bottom edge.
        const Vertex quad[4] = {{world.apply({x, 0}), left, bottom, color},
                                {world.apply({x + w, 0}), right, bottom, color},
                                {world.apply({x, h}), left, top, color},
                                {world.apply({x + w, h}), right, top, color}};
        context.list->addQuad(texture_, quad);
    }
}

}  // namespace engine
