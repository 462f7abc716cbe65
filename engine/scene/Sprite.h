// A picture on screen: a sprite frame, a picture file, part of a texture, or a textured
// polygon. One texture pixel is one design unit; the content size is the frame's untrimmed size.
// A frame or file that cannot be found shows a 32 × 32 checker (logged once) rather than
// nothing, so a missing picture is plain to see and never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A textured shape: vertices in the node's space, their texture coordinates (0 to 1, v down
// from the texture's top) and three indices per triangle.
struct PolygonInfo {
    std::vector<Vec2> vertices;
    std::vector<Vec2> texCoords;
    std::vector<uint16_t> indices;
    // For Sprite::create(polygon): the picture file, and the rectangle of the texture the
    // shape covers (its size becomes the content size).
    std::string filename;
    Rect rect;
    size_t triangleCount() const { return indices.size() / 3; }
};

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* create(const PolygonInfo& polygon);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the texture is null (a failed download, say).
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithPolygon(const PolygonInfo& polygon);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);

    // --- the picture ---
    // A null frame, or a name no sheet provides, shows the placeholder.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // The frame shown (made from the texture and rectangle when the sprite has none).
    SpriteFrame* getSpriteFrame();
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Keeps the rectangle; a null texture draws flat white.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // True while the sprite shows the placeholder for a missing picture.
    bool isPlaceholder() const { return placeholder_; }

    // Mirroring of the image inside the content box.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The shape the sprite is drawn with, in node space (its quad unless made from a polygon).
    const PolygonInfo& getPolygonInfo() const;
    const PolygonInfo& getPolygon() const { return getPolygonInfo(); }

    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

protected:
    ~Sprite() override;
    void onContentSizeChanged() override;

private:
    void showPlaceholder();
    void setTextureRetained(Texture* texture);
    void setFrameRetained(SpriteFrame* frame);
    void updateQuad();

    // What the drawing walk reads comes first and together.
    Texture* texture_ = nullptr;  // retained
    bool usePolygon_ = false;
    bool rotated_ = false;
    bool flippedX_ = false, flippedY_ = false;
    bool placeholder_ = false;
    // The quad in node space: bottom-left, bottom-right, top-left, top-right, the x and the y
    // of the four corners apart so that all four are transformed at once.
    float cornerX_[4] = {}, cornerY_[4] = {};
    float u_[4] = {}, v_[4] = {};
    Rect rect_;

    SpriteFrame* frame_ = nullptr;  // retained
    Vec2 frameOffset_;
    // Made when first asked for (most sprites never are) or given: kept out of the sprite so
    // the fields the drawing walk reads stay close together.
    mutable std::unique_ptr<PolygonInfo> polygon_;
    mutable bool polygonDirty_ = true;
};

}  // namespace engine
