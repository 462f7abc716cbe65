/*
 * Keeps a sprite's picture as four node-space corners with their texture coordinates, and draws
 * them under the world transform. The ways of choosing a picture mostly end in setTextureRect(),
 * which leads to updateQuad() directly or through the content size hook; draw() then only
 * transforms the stored result. A sprite made from a polygon draws its own vertices instead, until
 * a frame, a named picture or the placeholder replaces the shape. The sprite retains its texture
 * and its frame separately, and a picture that can't be loaded becomes the placeholder while
 * initialisation still succeeds.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>
#endif

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

// --- creation --------------------------------------------------------------------------------

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

// A missing file still gives a sprite, since initWithFile() falls back to the placeholder and
// returns true. The release branch gives up the reference from new when an init returns false.
Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(file)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(file, rect)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite* Sprite::create(const PolygonInfo& polygon) {
    auto* sprite = new Sprite();
    if (sprite->initWithPolygon(polygon)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(name)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

// A null texture makes the init return false, so the new sprite is released and the caller gets
// null.
Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect, rotated)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

Sprite::~Sprite() {
    // Actions that touch the sprite when they stop (an animation restoring its frame) must see
    // a whole sprite, not the node that remains once this destructor has run.
    stopAllActions();
    // Released only after the actions have stopped, because an action restoring its frame goes
    // through both pointers.
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

// Runs first in the other init paths as well. With no texture or rectangle yet, the quad is empty
// and its texture coordinates sit at the middle.
bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    updateQuad();
    return true;
}

// A loose file wins over a sheet frame of the same name; setSpriteFrame(name) looks in the
// opposite order.
bool Sprite::initWithFile(const std::string& file) {
    init();
    FileUtils* files = FileUtils::getInstance();
    // A picture the art packs into a sheet is found there too.
    if (!files->isFileExist(file)) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(file)) {
            setSpriteFrame(frame);
            return true;
        }
    }
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        showPlaceholder();
        return true;
    }
    return initWithTexture(texture);
}

// Sheets are not searched here, since the rectangle refers to the file's own pixels. If the file
// can't be loaded the rectangle is ignored and the placeholder's is used.
bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    init();
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        showPlaceholder();
        return true;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithPolygon(const PolygonInfo& polygon) {
    init();
    Texture* texture = polygon.filename.empty() ? nullptr : TextureCache::getInstance()->addImage(polygon.filename);
    // draw() reads vertices and texCoords with one index, so their counts must agree.
    if (!texture || polygon.vertices.empty() || polygon.texCoords.size() != polygon.vertices.size()) {
        showPlaceholder();
        return true;
    }
    // Checked before the polygon is stored, so an index past the vertices never reaches the draw
    // list.
    for (uint16_t index : polygon.indices) {
        if (index >= polygon.vertices.size()) {
            log(LogLevel::Warning, "sprite polygon with an index past its vertices");
            showPlaceholder();
            return true;
        }
    }
    setTextureRetained(texture);
    polygon_ = std::make_unique<PolygonInfo>(polygon);
    // Drops an incomplete last triangle: 8 indices become 6.
    polygon_->indices.resize(polygon_->indices.size() / 3 * 3);
    polygonDirty_ = false;
    // From here draw() uses the given shape, and getPolygonInfo() returns it rather than
    // rebuilding it from the quad, even when the dirty flag is set again.
    usePolygon_ = true;
    rect_ = polygon.rect;
    Size size = polygon.rect.size;
    // Without a usable rectangle the size comes from the furthest vertices: (0,0), (40,0), (0,30)
    // give 40 × 30. Vertices at negative coordinates don't enlarge it.
    if (size.width <= 0 || size.height <= 0) {
        for (const Vec2& p : polygon.vertices) {
            size.width = std::max(size.width, p.x);
            size.height = std::max(size.height, p.y);
        }
    }
    setContentSize(size);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    init();
    setSpriteFrame(name);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    init();
    // The texture goes in before the rectangle, because the layout divides by its pixel size.
    setTextureRetained(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// --- the picture -----------------------------------------------------------------------------

void Sprite::setTextureRetained(Texture* texture) {
    // Retaining first matters when the same texture is passed again: releasing first could destroy
    // it if this were the last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setFrameRetained(SpriteFrame* frame) {
    // Same order as for the texture, for a frame that is already held.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

void Sprite::showPlaceholder() {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getPlaceholderFrame();
    setFrameRetained(frame);
    setTextureRetained(frame->getTexture());
    usePolygon_ = false;
    polygonDirty_ = true;
    // Besides answering isPlaceholder(), this stops setSpriteFrame() from treating an equal frame
    // as already shown, so the flag gets cleared when that frame is set on purpose.
    placeholder_ = true;
    // Cleared before the rectangle is set, as the layout adds it to the corners.
    frameOffset_ = {};
    setTextureRect(frame->getRect(), false, frame->getOriginalSize());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        showPlaceholder();
        return;
    }
    // Setting the frame already shown costs nothing, which suits animations that repeat a frame.
    if (frame == frame_ && !placeholder_) return;
    setFrameRetained(frame);
    setTextureRetained(frame->getTexture());
    usePolygon_ = false;
    polygonDirty_ = true;
    placeholder_ = false;
    // Must precede setTextureRect(), which lays out the quad with this offset.
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (SpriteFrame* frame = frames->findSpriteFrame(name)) {
        setSpriteFrame(frame);
        return;
    }
    // A name that is a loose picture file rather than a sheet frame still shows it.
    if (FileUtils::getInstance()->isFileExist(name)) {
        if (Texture* texture = TextureCache::getInstance()->addImage(name)) {
            // A loose picture has no frame; keeping the old one would make getSpriteFrame() return
            // the wrong picture.
            setFrameRetained(nullptr);
            setTextureRetained(texture);
            usePolygon_ = false;
            polygonDirty_ = true;
            placeholder_ = false;
            setTextureRect(Rect(Vec2(), texture->getContentSize()));
            return;
        }
    }
    frames->getSpriteFrameByName(name);  // logs the miss once
    showPlaceholder();
}

// A frame built here is kept, so later calls return the same object until the picture changes. The
// result is null when the sprite has neither frame nor texture.
SpriteFrame* Sprite::getSpriteFrame() {
    if (!frame_ && texture_) {
        setFrameRetained(SpriteFrame::createWithTexture(texture_, rect_, rotated_, frameOffset_,
                                                        getContentSize()));
    }
    return frame_;
}

// Compares identity, not content: two frames over the same rectangle count as different.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_; }

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_) return;
    setTextureRetained(texture);
    // The old frame describes the previous texture, so it is dropped and getSpriteFrame() builds a
    // new one on demand.
    setFrameRetained(nullptr);
    placeholder_ = false;
    // A sprite with no rectangle yet takes the whole texture. Otherwise the rectangle stays but
    // its coordinates are recomputed: an edge at pixel 64 is 0.5 in a texture 128 wide and 0.25 in
    // one 256 wide.
    if (texture && rect_.size.width <= 0 && rect_.size.height <= 0)
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    else
        updateQuad();
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        showPlaceholder();
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    frameOffset_ = {};
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    polygonDirty_ = true;
    // The rectangle or rotation may change while the size does not, so the quad is then laid out
    // directly rather than through the size hook.
    if (getContentSize() == untrimmedSize)
        updateQuad();
    else
        setContentSize(untrimmedSize);  // lays the quad out again
}

void Sprite::onContentSizeChanged() { updateQuad(); }

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    updateQuad();
}

// Must run after any change to the rectangle, rotation, offset, flips, texture or content size,
// since draw() trusts the stored arrays. For content 100 × 80, a 60 × 40 rectangle and offset (5,
// -10), x0 is 20 + 5 = 25 and y0 is 20 - 10 = 10, so the corners span 25 to 85 and 10 to 50.
void Sprite::updateQuad() {
    polygonDirty_ = true;
    const Size& content = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // The trimmed picture sits in its untrimmed box by the sheet's offset (y up).
    float x0 = (content.width - w) / 2 + frameOffset_.x;
    float y0 = (content.height - h) / 2 + frameOffset_.y;
    // Mirrors the trimmed picture's place in the box as well as its image: a span of 25 to 85 in a
    // width of 100 becomes 15 to 75.
    if (flippedX_) x0 = content.width - (x0 + w);
    if (flippedY_) y0 = content.height - (y0 + h);
    const float x1 = x0 + w, y1 = y0 + h;
    cornerX_[0] = x0, cornerY_[0] = y0;
    cornerX_[1] = x1, cornerY_[1] = y0;
    cornerX_[2] = x0, cornerY_[2] = y1;
    cornerX_[3] = x1, cornerY_[3] = y1;

    // Avoids dividing by a zero size. Every corner samples the middle, which suits the white
    // texture draw() uses when there is none.
    if (!texture_ || texture_->getPixelsWide() <= 0 || texture_->getPixelsHigh() <= 0) {
        std::fill(std::begin(u_), std::end(u_), 0.5f);
        std::fill(std::begin(v_), std::end(v_), 0.5f);
        return;
    }
    float tw = static_cast<float>(texture_->getPixelsWide());
    float th = static_cast<float>(texture_->getPixelsHigh());
    float left = rect_.origin.x / tw, top = rect_.origin.y / th;
    if (!rotated_) {
        float right = (rect_.origin.x + w) / tw, bottom = (rect_.origin.y + h) / th;
        // v runs down the texture while y runs up in node space, so the lower corners take the
        // bottom edge.
        u_[0] = left, v_[0] = bottom;
        u_[1] = right, v_[1] = bottom;
        u_[2] = left, v_[2] = top;
        u_[3] = right, v_[3] = top;
    } else {
        // Stored a quarter turn clockwise: the picture's left edge runs along the region's top.
        float right = (rect_.origin.x + h) / tw, bottom = (rect_.origin.y + w) / th;
        // Width and height are those of the upright picture, so the stored region is h wide and w
        // tall. A 30 × 20 picture at (10, 40) in a 100 × 100 texture has u from 0.1 to 0.3 and v
        // from 0.4 to 0.7; its bottom-left corner takes (0.1, 0.4) and its bottom-right (0.1,
        // 0.7).
        u_[0] = left, v_[0] = top;
        u_[1] = left, v_[1] = bottom;
        u_[2] = right, v_[2] = top;
        u_[3] = right, v_[3] = bottom;
    }
    auto swapCorners = [&](int a, int b) {
        std::swap(u_[a], u_[b]);
        std::swap(v_[a], v_[b]);
    };
    // Only texture coordinates trade places; the corners keep their order. Working on corners
    // makes this right for rotated regions too, and with both flips each corner ends with its
    // diagonal opposite's coordinates.
    if (flippedX_) swapCorners(0, 1), swapCorners(2, 3);
    if (flippedY_) swapCorners(0, 2), swapCorners(1, 3);
}

// Rebuilds the description only when the quad has changed since the last call. The reference
// points into the sprite, so a later call after a change overwrites what it shows.
const PolygonInfo& Sprite::getPolygonInfo() const {
    if (!polygon_) polygon_ = std::make_unique<PolygonInfo>();
    if (polygonDirty_ && !usePolygon_) {
        polygon_->vertices = {{cornerX_[0], cornerY_[0]}, {cornerX_[1], cornerY_[1]},
                              {cornerX_[2], cornerY_[2]}, {cornerX_[3], cornerY_[3]}};
        polygon_->texCoords = {{u_[0], v_[0]}, {u_[1], v_[1]}, {u_[2], v_[2]}, {u_[3], v_[3]}};
        // Two triangles that share the diagonal from bottom-right to top-left.
        polygon_->indices = {0, 1, 2, 2, 1, 3};
        polygon_->rect = rect_;
        polygon_->filename = texture_ ? texture_->getPath() : std::string();
        polygonDirty_ = false;
    }
    return *polygon_;
}

// --- drawing ---------------------------------------------------------------------------------

void Sprite::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || getDisplayedOpacity() == 0) return;
    const Color3B& rgb = getDisplayedColor();
    const Color4B color(rgb, getDisplayedOpacity());
    const Texture* texture = texture_ ? texture_ : TextureCache::getInstance()->getWhiteTexture();
    if (usePolygon_) {
        // One buffer serves every polygon sprite and keeps its capacity, which avoids an
        // allocation per draw but ties drawing to a single thread.
        static std::vector<Vertex> scratch;
        const PolygonInfo& polygon = *polygon_;
        const size_t n = polygon.vertices.size();
        scratch.resize(n);
        float width = getContentSize().width, height = getContentSize().height;
        for (size_t i = 0; i < n; ++i) {
            Vec2 p = polygon.vertices[i];
            // Mirrors within the content box: x 10 in a width of 40 becomes 30. The vertex keeps
            // its texture coordinates, so the image turns with the shape.
            if (flippedX_) p.x = width - p.x;
            if (flippedY_) p.y = height - p.y;
            scratch[i] = {world.apply(p), polygon.texCoords[i].x, polygon.texCoords[i].y, color};
        }
        context.list->addTriangles(texture, scratch.data(), static_cast<uint32_t>(n),
                                   polygon.indices.data(), static_cast<uint32_t>(polygon.indices.size()));
        return;
    }
    // Tested before appendQuad(), because the four vertices it returns must all be filled in.
    if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vertex* quad = context.list->appendQuad(texture);
#if defined(__SSE2__)
    // The four corners at once, with the products and sums of AffineTransform::apply in the
    // same order, so the same results to the bit.
    const __m128 xs = _mm_loadu_ps(cornerX_), ys = _mm_loadu_ps(cornerY_);
    // Each lane holds one corner: a·x + c·y + tx here, and b·x + d·y + ty below for y.
    const __m128 px = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(world.a), xs), _mm_mul_ps(_mm_set1_ps(world.c), ys)),
                                 _mm_set1_ps(world.tx));
    const __m128 py = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(world.b), xs), _mm_mul_ps(_mm_set1_ps(world.d), ys)),
                                 _mm_set1_ps(world.ty));
    const __m128 us = _mm_loadu_ps(u_), vs = _mm_loadu_ps(v_);
    // Interleaves the separate x and y lanes into pairs: p01 holds x0, y0, x1, y1 and p23 the
    // other two corners. The texture coordinates are paired the same way.
    const __m128 p01 = _mm_unpacklo_ps(px, py), p23 = _mm_unpackhi_ps(px, py);
    const __m128 t01 = _mm_unpacklo_ps(us, vs), t23 = _mm_unpackhi_ps(us, vs);
    // The stores below write two floats starting at u, so v has to follow it directly.
    static_assert(offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float), "u and v side by side");
    // storel writes the low pair of a register and storeh the high pair, so each register fills
    // two vertices.
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[0].position), p01);
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[0].u), t01);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[1].position), p01);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[1].u), t01);
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[2].position), p23);
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[2].u), t23);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[3].position), p23);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[3].u), t23);
    quad[0].color = quad[1].color = quad[2].color = quad[3].color = color;
#else
    // The scalar path fills the same corners in the same order, so both builds append equal quads.
    for (int i = 0; i < 4; ++i) {
        quad[i].position = world.apply({cornerX_[i], cornerY_[i]});
        quad[i].u = u_[i];
        quad[i].v = v_[i];
        quad[i].color = color;
    }
#endif
}

}  // namespace engine
