#include "engine/render/DrawList.h"

namespace engine {

DrawCommand& DrawList::commandFor(const Texture* texture) {
    // Consecutive draws of the same texture share a command, so a backend can batch them.
    if (commands_.empty() || commands_.back().texture != texture) {
        DrawCommand command;
        command.texture = texture;
        command.firstVertex = static_cast<uint32_t>(vertices_.size());
        command.firstIndex = static_cast<uint32_t>(indices_.size());
        commands_.push_back(command);
    }
    return commands_.back();
}

void DrawList::addQuad(const Texture* texture, const Vertex (&corners)[4]) {
    DrawCommand& command = commandFor(texture);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
    command.vertexCount += 4;
    command.indexCount += 6;
}

void DrawList::addTriangles(const Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) {
    DrawCommand& command = commandFor(texture);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    command.vertexCount += vertexCount;
    command.indexCount += indexCount;
}

}  // namespace engine
