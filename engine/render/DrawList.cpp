#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawList::startCommand(const Texture* texture) {
    DrawCommand command;
    command.texture = texture;
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(command);
    return commands_.back();
}

void DrawList::reserveQuads(size_t quads) {
    vertices_.reserve(std::max(vertices_.size() + 4 * quads, 2 * vertices_.capacity()));
    indices_.reserve(std::max(indices_.size() + 6 * quads, 2 * indices_.capacity()));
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
