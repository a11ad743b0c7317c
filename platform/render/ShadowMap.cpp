/*
 * Renders the depth of shadow-casting items as the sun sees them. render() first calls fit(),
 * which encloses the near slice of the camera's frustum in a sphere and builds an orthographic
 * light matrix around it. It then culls the items against that box, groups them by mesh and draws
 * each group instanced. The matrix, texel size and depth texture describe the latest view only, so
 * a view must be shaded before the next one is rendered here.
 */
#include "platform/render/ShadowMap.h"

#include "platform/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace pr {
namespace {

// A mat4 attribute takes four consecutive locations, so aModel occupies 3 to 6.
const char* const kCasterVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)GLSL";

const char* const kCasterFragment = R"GLSL(
void main() {}
)GLSL";

// How far behind the fitted sphere (towards the sun) casters still count.
constexpr float kCasterReach = 60.0f;

} // namespace

ShadowMap::ShadowMap(int resolution)
    : resolution_(std::clamp(resolution, 256, 8192)), program_("shadow caster", kCasterVertex, kCasterFragment) {
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    // 16 bits resolve millimetres over the light's range and halve the
    // memory a software rasteriser clears and reads each frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution_, resolution_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup through a shadow sampler into a comparison: 1 where the receiver's depth is
    // at most the stored one, 0 where something nearer the sun was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // The framebuffer has no colour attachment, and older GL versions call it incomplete unless
    // drawing and reading colour are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depthTexture_);
}

void ShadowMap::fit(const CameraView& view, glm::vec3 sunDirection, float distance) {
    // The slice of the view frustum from the near plane to `distance`.
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    auto unproject = [&](float x, float y, float z) {
        glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The fourth column of the inverse view matrix is the camera's position.
    const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    const glm::vec3 forward = glm::normalize(unproject(0, 0, 1) - unproject(0, 0, -1));
    std::array<glm::vec3, 8> corners;
    int count = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            glm::vec3 nearPoint = unproject(x, y, -1), farPoint = unproject(x, y, 1);
            float nearDepth = glm::dot(nearPoint - eye, forward), farDepth = glm::dot(farPoint - eye, forward);
            // Depth is measured along the view direction, so the slice ends in a flat plane. With
            // near 1, far 101 and distance 41, t is 40 / 100 = 0.4; a distance beyond the far
            // plane clamps to 1 and takes the whole frustum.
            float t = std::clamp((distance - nearDepth) / std::max(farDepth - nearDepth, 1e-4f), 0.0f, 1.0f);
            corners[count++] = nearPoint;
            corners[count++] = nearPoint + (farPoint - nearPoint) * t;
        }
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    // A sphere's size does not depend on which way the camera faces, so turning the camera leaves
    // the texel size alone.
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // A radius in coarse steps and a centre snapped to whole texels keep the
    // shadow edges from crawling as the camera moves.
    radius = std::ceil(radius * 4.0f) / 4.0f;
    // A radius of 10.1 has become 10.25 by now; at 2048 texels each one covers 20.5 / 2048, about
    // 0.01 units.
    texelWorldSize_ = 2.0f * radius / static_cast<float>(resolution_);

    const glm::vec3 direction = glm::normalize(sunDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // sun uses the z axis.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Rotation only, without translation, so the texel grid used for snapping stays anchored at
    // the world origin while the camera moves.
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), direction, up);
    glm::vec3 lightCentre = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    // With texels of 0.01, an x of 3.217 snaps to 3.21. z runs along the light and does not shift
    // the texels sideways, so it is left as it is.
    lightCentre.x = std::floor(lightCentre.x / texelWorldSize_) * texelWorldSize_;
    lightCentre.y = std::floor(lightCentre.y / texelWorldSize_) * texelWorldSize_;
    centre = glm::vec3(glm::inverse(rotation) * glm::vec4(lightCentre, 1.0f));

    // The light's eye is set back far enough to include casters between the sun and the sphere. A
    // radius of 10.25 puts it 70.25 behind the centre, and the far plane at 80.5 just reaches the
    // sphere's other side.
    const float back = radius + kCasterReach;
    const glm::mat4 lightView = glm::lookAt(centre - direction * back, centre, up);
    const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
    lightViewProjection_ = lightProjection * lightView;
}

void ShadowMap::render(const CameraView& view, const Environment& environment, const std::vector<DrawItem>& items,
                       const MeshStore& meshes, FrameStats& stats) {
    fit(view, environment.sun.direction, environment.shadowDistance);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Set on each call because the sky pass leaves GL_LEQUAL behind.
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes and planes shadow too; the offset keeps
    // lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program_.use();
    program_.set("uLightViewProj", lightViewProjection_);
    // Casters outside the light's box would be clipped away anyway. The
    // rest are drawn one instanced draw per mesh: depth needs no material.
    const Frustum lightBox(lightViewProjection_);
    // The lists are members so their storage is reused between calls. Casters point into `items`
    // and the mesh store, so their contents mean nothing once this call returns.
    casters_.clear();
    for (const DrawItem& item : items) {
        const GpuMesh* mesh = meshes.find(item.mesh);
        if (!mesh || item.material.transparent || !item.castsShadows)
            continue;
        const BoundingSphere bounds = BoundingSphere::placed(item.model, mesh->boundsCentre, mesh->boundsRadius);
        if (lightBox.intersects(bounds.centre, bounds.radius))
            casters_.push_back({mesh, &item.model});
    }
    // Sorting by address only serves to bring equal meshes together; the order between meshes does
    // not matter to a depth map.
    std::stable_sort(casters_.begin(), casters_.end(),
                     [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    runs_.clear();
    instances_.clear();
    for (const Caster& caster : casters_) {
        // Casters A, A, B give the runs {A, 0, 2} and {B, 2, 1}. `first` is the instance count so
        // far, so it has to be read before the push below.
        if (runs_.empty() || runs_.back().mesh != caster.mesh)
            runs_.push_back({caster.mesh, instances_.size(), 0});
        ++runs_.back().count;
        instances_.push_back({*caster.model, glm::mat3(1.0f)}); // depth needs no normals
    }
    instanceBuffer_.fill(instances_);
    for (const Run& run : runs_) {
        instanceBuffer_.draw(*run.mesh, run.first, run.count);
        ++stats.drawCalls;
        // A mesh of 36 indices drawn 5 times adds 12 * 5 = 60.
        stats.triangles += static_cast<int>(run.mesh->indexCount / 3 * run.count);
    }
    // The offset is global GL state and would otherwise shift the depth of the passes that follow.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace pr
