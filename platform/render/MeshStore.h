#pragma once
// Meshes uploaded to the GPU, by handle.
#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"

#include <epoxy/gl.h>

#include <unordered_map>

namespace pr {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsCentre{0.0f}; // bounding sphere in the mesh's own units, for sorting
    float boundsRadius = 0.0f;
};

class MeshStore {
public:
    MeshStore() = default;
    ~MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;

    // An empty mesh, or one whose indices point past its vertices, gives an
    // empty handle, which draws nothing.
    MeshHandle upload(const MeshData& mesh);
    void release(MeshHandle mesh);
    const GpuMesh* find(MeshHandle mesh) const;

private:
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    std::uint32_t nextId_ = 1;
};

} // namespace pr
