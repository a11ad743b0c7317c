#pragma once
// The sun's depth map: a light-space box fitted around the near part of a
// camera's view, filled with the depth of every opaque item.
#include "platform/render/GlProgram.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"

#include <vector>

namespace pr {

class ShadowMap {
public:
    explicit ShadowMap(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the map to the view and draws the casters into it. Leaves the
    // shadow framebuffer bound; the caller restores its own target.
    void render(const CameraView& view, const Environment& environment, const std::vector<DrawItem>& items,
                const MeshStore& meshes, FrameStats& stats);

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    GLuint depthTexture() const { return depthTexture_; }
    int resolution() const { return resolution_; }
    // World size of one shadow texel, for offsetting receivers along their normals.
    float texelWorldSize() const { return texelWorldSize_; }

private:
    void fit(const CameraView& view, glm::vec3 sunDirection, float distance);

    int resolution_;
    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    GlProgram program_;
    InstanceBuffer instanceBuffer_;
    std::vector<Instance> instances_;
    // Each caster mesh's first instance and count: one draw per mesh.
    struct Run {
        const GpuMesh* mesh;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Run> runs_;
    struct Caster {
        const GpuMesh* mesh;
        const glm::mat4* model;
    };
    std::vector<Caster> casters_;
    glm::mat4 lightViewProjection_{1.0f};
    float texelWorldSize_ = 0.0f;
};

} // namespace pr
