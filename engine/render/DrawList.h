// What the scene graph hands to a render backend each frame: textured, coloured triangles in
// design units, in drawing order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;
    float u = 0, v = 0;
    Color4B color;
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null: a flat-coloured shape
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void clear() {
        vertexCount_ = 0;
        indexCount_ = 0;
        commands_.clear();
    }
    // A quad: corners bottom-left, bottom-right, top-left, top-right (already transformed).
    // Called for every sprite every frame, so kept inline and written straight into storage
    // that stays from frame to frame: once the first frame has grown it nothing allocates.
    void addQuad(const Texture* texture, const Vertex (&corners)[4]) {
        Vertex* v = appendQuad(texture);
        v[0] = corners[0], v[1] = corners[1], v[2] = corners[2], v[3] = corners[3];
    }
    // The same, for a caller that writes the four corners itself, straight into the list's
    // storage: the returned vertices are valid until the next thing is added.
    Vertex* appendQuad(const Texture* texture) {
        DrawCommand& command = commandFor(texture);
        if (vertexCount_ + 4 > vertices_.size() || indexCount_ + 6 > indices_.size()) grow(4, 6);
        const uint32_t base = vertexCount_;
        uint32_t* q = indices_.data() + indexCount_;
        q[0] = base, q[1] = base + 1, q[2] = base + 2, q[3] = base + 2, q[4] = base + 1, q[5] = base + 3;
        vertexCount_ += 4;
        indexCount_ += 6;
        command.vertexCount += 4;
        command.indexCount += 6;
        return vertices_.data() + base;
    }
    // Triangles with their own indices into `vertices`.
    void addTriangles(const Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                      const uint16_t* indices, uint32_t indexCount);

    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    std::span<const uint32_t> indices() const { return {indices_.data(), indexCount_}; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return indexCount_ / 6; }

private:
    // Consecutive draws of the same texture share a command, so a backend can batch them.
    DrawCommand& commandFor(const Texture* texture) {
        if (commands_.empty() || commands_.back().texture != texture) return startCommand(texture);
        return commands_.back();
    }
    DrawCommand& startCommand(const Texture* texture);
    void grow(size_t vertices, size_t indices);

    // Storage, of which the first vertexCount_ and indexCount_ entries are this frame's.
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t vertexCount_ = 0, indexCount_ = 0;
    std::vector<DrawCommand> commands_;
};

// The drawing side of the engine: a window renderer, an offscreen capture, or nothing at all.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame. `designSize` is the visible area in design units; `clear` the colour
    // the frame starts from.
    virtual void present(const DrawList& list, Rect visibleRect) = 0;
    // Whether it reads the pixels of what it draws. One that does not (the headless backend)
    // never makes the engine decode a picture.
    virtual bool needsPixels() const { return true; }
    // Makes its own copy of a texture now, ahead of the frame that draws it, so that decoded
    // pixels can be let go as soon as they are no longer needed. Backends that keep no copy
    // do nothing.
    virtual void upload(const Texture*) {}
};

// The headless backend: it draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    void present(const DrawList&, Rect) override { ++frames_; }
    bool needsPixels() const override { return false; }
    long frames() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace engine
