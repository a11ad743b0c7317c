/*
 * Turns mesh data into OpenGL buffers and hands out numbered handles for them. An upload is
 * checked first, then its separate arrays are woven into one vertex layout while its bounds are
 * measured, and the GL names go into a map under a fresh id. Lookup and release go through that
 * same map, and what is still in it is deleted with the store. The GL calls, those at destruction
 * included, need a current context.
 */
#include "platform/render/MeshStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace pr {
namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

void destroy(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
}

} // namespace

MeshStore::~MeshStore() {
    for (auto& [id, mesh] : meshes_)
        destroy(mesh);
}

MeshHandle MeshStore::upload(const MeshData& data) {
    if (data.empty())
        return {};
    const std::size_t count = data.vertexCount();
    // One bad index rejects the whole mesh, as GL would otherwise read beyond the vertex buffer.
    // With 4 vertices, 3 passes and 4 fails.
    if (std::any_of(data.indices.begin(), data.indices.end(), [count](std::uint32_t i) { return i >= count; })) {
        std::fprintf(stderr, "mesh not uploaded: an index points past its %zu vertices\n", count);
        return {};
    }
    std::vector<Vertex> vertices(count);
    glm::vec3 low(data.positions[0]), high(data.positions[0]);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Missing normals or uvs fall back to facing up and the texture's corner.
        vertices[i] = {data.positions[i], i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0),
                       i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f)};
        low = glm::min(low, data.positions[i]);
        high = glm::max(high, data.positions[i]);
    }
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.boundsCentre = (low + high) * 0.5f;
    // Half the box's diagonal reaches its corners, so the sphere holds every vertex. Corners
    // (0,0,0) and (2,4,4) give centre (1,2,2) and radius 3.
    mesh.boundsRadius = glm::length(high - low) * 0.5f;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    // Bound before the index buffer and attributes, because the vertex array records both.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    // Ids start at 1, which leaves 0 for the empty handle.
    MeshHandle handle{nextId_++};
    meshes_.emplace(handle.id, mesh);
    return handle;
}

void MeshStore::release(MeshHandle handle) {
    auto found = meshes_.find(handle.id);
    if (found == meshes_.end())
        return;
    destroy(found->second);
    meshes_.erase(found);
}

// The pointer survives later uploads, since the map doesn't move its elements, but dies when that
// mesh is released.
const GpuMesh* MeshStore::find(MeshHandle handle) const {
    auto found = meshes_.find(handle.id);
    return found == meshes_.end() ? nullptr : &found->second;
}

} // namespace pr
