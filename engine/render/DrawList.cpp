/*
 * Appends triangle meshes to the frame's list and enlarges its storage when needed. The vectors'
 * sizes are capacity; the two counts say how much is in use.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawList::startCommand(const Texture* texture) {
    DrawCommand command;
    command.texture = texture;
    command.firstVertex = vertexCount_;
    command.firstIndex = indexCount_;
    commands_.push_back(command);
    return commands_.back();
}

void DrawList::grow(size_t vertices, size_t indices) {
    // At least doubles, so growth soon stops: from empty, 4 vertices give 256, and needing 260
    // then gives 768.
    if (vertexCount_ + vertices > vertices_.size())
        vertices_.resize(std::max<size_t>(vertexCount_ + vertices, 2 * vertices_.size() + 256));
    if (indexCount_ + indices > indices_.size())
        indices_.resize(std::max<size_t>(indexCount_ + indices, 2 * indices_.size() + 384));
}

void DrawList::addTriangles(const Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) {
    // This reference stays valid across grow, which resizes the vertices and indices but not
    // commands_.
    DrawCommand& command = commandFor(texture);
    grow(vertexCount, indexCount);
    const uint32_t base = vertexCount_;
    std::copy(vertices, vertices + vertexCount, vertices_.data() + base);
    uint32_t* q = indices_.data() + indexCount_;
    // Indices count from the start of the whole list: with base 8, a mesh's index 2 becomes 10.
    for (uint32_t i = 0; i < indexCount; ++i) q[i] = base + indices[i];
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
    command.vertexCount += vertexCount;
    command.indexCount += indexCount;
}

}  // namespace engine
