// A label drawn from a character map: a picture of glyphs of one size in rows, in character
// order from a first character. Used for the game's digit counters; drawn without smoothing.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);

    // Characters the map does not hold take their place but draw nothing (logged once).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    // The cell of a character in the map (pixels, y down); false when the map lacks it.
    bool glyphRect(unsigned char c, Rect& out) const;
    Texture* getTexture() const { return texture_; }

    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

protected:
    ~LabelAtlas() override;

private:
    std::string text_;
    Texture* texture_ = nullptr;  // retained; the placeholder when the map is missing
    bool placeholder_ = false;
    int itemWidth_ = 0, itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace engine
