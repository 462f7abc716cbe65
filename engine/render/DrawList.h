// What the scene graph hands to a render backend each frame: textured, coloured triangles in
// design units, in drawing order.
#pragma once

#include <cstdint>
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
        vertices_.clear();
        indices_.clear();
        commands_.clear();
    }
    // A quad: corners bottom-left, bottom-right, top-left, top-right (already transformed).
    // Called for every sprite every frame, so kept inline; the lists keep their room from frame
    // to frame and nothing allocates once the first frame has grown them.
    void addQuad(const Texture* texture, const Vertex (&corners)[4]) {
        DrawCommand& command = commandFor(texture);
        const auto base = static_cast<uint32_t>(vertices_.size());
        if (vertices_.capacity() - vertices_.size() < 4 || indices_.capacity() - indices_.size() < 6)
            reserveQuads(1);
        vertices_.push_back(corners[0]);
        vertices_.push_back(corners[1]);
        vertices_.push_back(corners[2]);
        vertices_.push_back(corners[3]);
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices_.push_back(base + k);
        command.vertexCount += 4;
        command.indexCount += 6;
    }
    // Triangles with their own indices into `vertices`.
    void addTriangles(const Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                      const uint16_t* indices, uint32_t indexCount);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return indices_.size() / 6; }

private:
    // Consecutive draws of the same texture share a command, so a backend can batch them.
    DrawCommand& commandFor(const Texture* texture) {
        if (commands_.empty() || commands_.back().texture != texture) return startCommand(texture);
        return commands_.back();
    }
    DrawCommand& startCommand(const Texture* texture);
    void reserveQuads(size_t quads);
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
};

// The drawing side of the engine: a window renderer, an offscreen capture, or nothing at all.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame. `designSize` is the visible area in design units; `clear` the colour
    // the frame starts from.
    virtual void present(const DrawList& list, Rect visibleRect) = 0;
};

// The headless backend: it draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    void present(const DrawList&, Rect) override { ++frames_; }
    long frames() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace engine
