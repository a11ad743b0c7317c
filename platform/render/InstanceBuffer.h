#pragma once
// Per-instance placements for instanced draws: every item of a pass is
// written once into one buffer, and each draw of a mesh reads a run of it.
// The placement feeds vertex attributes 3-6 (the model matrix) and 7-9 (the
// normal matrix); shaders declare them as
//   layout(location = 3) in mat4 aModel;  layout(location = 7) in mat3 aNormalMatrix;
#include "platform/render/MeshStore.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <vector>

namespace pr {

struct Instance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
};

class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Replaces the buffer's contents with `instances`.
    void fill(const std::vector<Instance>& instances);
    // Draws `count` copies of `mesh`, placed by the instances from `first` on.
    void draw(const GpuMesh& mesh, std::size_t first, std::size_t count) const;

private:
    GLuint buffer_ = 0;
};

} // namespace pr
