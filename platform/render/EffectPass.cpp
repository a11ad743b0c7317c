/*
 * Draws trails and particles as blended, fogged geometry over what is already in the frame. Trails
 * are widened into triangles on the CPU, gathered by blend mode and sent in one draw per mode,
 * while each particle batch is an instanced draw whose quads are built in the vertex shader. Both
 * paths set the shared GL state and uniforms first, then upload and draw through their own vertex
 * array and stream buffer. Nothing is sorted by distance here, so the order of the lists decides
 * how alpha-blended effects overlap.
 */
#include "platform/render/EffectPass.h"

#include "platform/render/ShadingCommon.h"

#include <cstddef>
#include <string>

namespace pr {
namespace {

// The quad needs no vertex buffer: IDs 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1),
// shifted by -0.5 to centre them. The corner is rotated and scaled before it is laid along the
// camera axes, while vUv keeps the unrotated corner, so the image turns with the quad. Attribute
// locations must match those set up in the constructor.
const char* const kParticleVertex = R"GLSL(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in float aSize;
layout(location = 2) in float aRotation;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    float angle = radians(aRotation);
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * corner * aSize;
    vec3 world = aCentre + uCameraRight * turned.x + uCameraUp * turned.y;
    vUv = corner + 0.5;
    vColor = aColor;
    vDistance = length(world - uEye);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)GLSL";

const char* const kTrailVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    // Across the ribbon the soft dot's middle column gives soft edges.
    vUv = vec2(0.5, aAcross * 0.5 + 0.5);
    vColor = aColor;
    vDistance = length(aPosition - uEye);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)GLSL";

// Colours are sRGB and blending happens on the display values, as for UI.
const char* const kEffectFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uSprite;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uSprite, vUv);
    float fog = fogAmount(vDistance);
    if (uAdditive == 1)
        color.a *= 1.0 - fog;
    else
        color.rgb = mix(color.rgb, sqrt(uFogColor), fog);
    fragColor = color;
}
)GLSL";

// The pointer call records the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both
// must be bound beforehand. The offset is in bytes, and the field must consist of floats.
void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

} // namespace

// The fragment source uses fogAmount and uFogColor without declaring them, so it goes through
// withShadingCommon for both programs. A current GL context is needed here and in the destructor.
EffectPass::EffectPass(const TextureStore& textures, TextureHandle softDot)
    : textures_(textures), softDot_(softDot), particleProgram_("particles", kParticleVertex, withShadingCommon(kEffectFragment)),
      trailProgram_("trails", kTrailVertex, withShadingCommon(kEffectFragment)) {
    glGenVertexArrays(1, &particleArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Particle));
    attribute(0, 3, stride, offsetof(Particle, position));
    attribute(1, 1, stride, offsetof(Particle, size));
    attribute(2, 1, stride, offsetof(Particle, rotation));
    attribute(3, 4, stride, offsetof(Particle, color));
    // Advance once per instance, so the four corners of a quad read the same particle.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribDivisor(i, 1);

    glGenVertexArrays(1, &trailArray_);
    glGenBuffers(1, &trailBuffer_);
    glBindVertexArray(trailArray_);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
    const auto ribbonStride = static_cast<GLsizei>(sizeof(RibbonVertex));
    attribute(0, 3, ribbonStride, offsetof(RibbonVertex, position));
    attribute(1, 4, ribbonStride, offsetof(RibbonVertex, color));
    attribute(2, 1, ribbonStride, offsetof(RibbonVertex, across));
    glBindVertexArray(0);
}

EffectPass::~EffectPass() {
    glDeleteVertexArrays(1, &particleArray_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &trailArray_);
    glDeleteBuffers(1, &trailBuffer_);
}

// Effects are hidden by nearer solid geometry but write no depth, so they don't cut holes in each
// other. Culling is off because a ribbon's winding can face either way. The state is not restored:
// a later pass that writes or clears depth has to turn the depth mask back on.
void EffectPass::useEffectState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void EffectPass::useBlend(BlendMode blend) {
    // With 0.4 in the frame and a source of 0.5 at alpha 0.5, additive gives 0.65 and alpha
    // blending gives 0.45.
    glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void EffectPass::bindSprite(TextureHandle sprite) {
    GLuint name = textures_.glName(sprite);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name ? name : textures_.glName(softDot_));
}

// Adds the triangles of one trail to ribbon_, head first. Needs at least one point because of
// along.back(); drawTrails passes trails of two or more. A trail whose points all coincide has no
// length to divide by and adds nothing.
void EffectPass::appendRibbon(const Trail& trail, glm::vec3 eye) {
    const std::vector<glm::vec3>& p = trail.points;
    const std::size_t n = p.size();
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(p[i] - p[i - 1]);
    const float total = along.back();
    if (total <= 0.0f)
        return;
    glm::vec3 side(0.0f, 1.0f, 0.0f);
    RibbonVertex previousLeft{}, previousRight{};
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, which smooths the bends;
        // the end points use their single segment.
        glm::vec3 tangent = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
        // Perpendicular to both the trail and the line to the eye, so the ribbon shows its full
        // width. It vanishes where the trail points straight at the eye or its points repeat.
        glm::vec3 across = glm::cross(tangent, eye - p[i]);
        if (glm::length(across) > 1e-6f)
            side = glm::normalize(across); // otherwise keep the last good side
        // Fades by distance travelled, not by point count. Points at 0, 1 and 4 along the trail
        // get t of 0, 0.25 and 1, so a width going from 2 to 0 is 1.5 at the middle one.
        float t = along[i] / total;
        float halfWidth = 0.5f * glm::mix(trail.headWidth, trail.tailWidth, t);
        glm::vec4 color = glm::mix(trail.headColor, trail.tailColor, t);
        RibbonVertex left{p[i] - side * halfWidth, color, -1.0f};
        RibbonVertex right{p[i] + side * halfWidth, color, 1.0f};
        // Two triangles per segment, so three points make 12 vertices.
        if (i > 0)
            ribbon_.insert(ribbon_.end(), {previousLeft, previousRight, right, previousLeft, right, left});
        previousLeft = left;
        previousRight = right;
    }
}

void EffectPass::drawTrails(const CameraView& view, const DrawList& list, FrameStats& stats) {
    if (list.trails.empty())
        return;
    const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    useEffectState();
    trailProgram_.use();
    setShadingUniforms(trailProgram_, list.environment, eye);
    trailProgram_.set("uViewProj", view.projection * view.view);
    trailProgram_.set("uEye", eye);
    trailProgram_.set("uSprite", 0);
    bindSprite({});
    glBindVertexArray(trailArray_);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
    // Alpha ribbons go first, so additive ones add their light on top instead of being covered by
    // them.
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        ribbon_.clear();
        for (const Trail& trail : list.trails)
            if (trail.blend == blend && trail.points.size() >= 2)
                appendRibbon(trail, eye);
        if (ribbon_.empty())
            continue;
        useBlend(blend);
        // An additive ribbon fades in fog by losing alpha, since mixing towards the fog colour
        // would add that colour to the frame a second time.
        trailProgram_.set("uAdditive", blend == BlendMode::Additive ? 1 : 0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon_.size() * sizeof(RibbonVertex)), ribbon_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbon_.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(ribbon_.size() / 3);
    }
}

void EffectPass::drawParticles(const CameraView& view, const DrawList& list, FrameStats& stats) {
    if (list.particles.empty())
        return;
    const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
    useEffectState();
    particleProgram_.use();
    setShadingUniforms(particleProgram_, list.environment, eye);
    particleProgram_.set("uViewProj", view.projection * view.view);
    // The view matrix rows are the camera's axes in world space.
    particleProgram_.set("uCameraRight", glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0]));
    // glm indexes column first, so reading row 1 means stepping through the columns.
    particleProgram_.set("uCameraUp", glm::vec3(view.view[0][1], view.view[1][1], view.view[2][1]));
    particleProgram_.set("uEye", eye);
    particleProgram_.set("uSprite", 0);
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    for (const ParticleBatch& batch : list.particles) {
        if (batch.particles.empty())
            continue;
        useBlend(batch.blend);
        particleProgram_.set("uAdditive", batch.blend == BlendMode::Additive ? 1 : 0);
        bindSprite(batch.sprite);
        // Respecifies the whole buffer for each batch. The vertex array refers to the buffer by
        // name, so its attributes stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.particles.size() * sizeof(Particle)),
                     batch.particles.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.particles.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.particles.size() * 2);
    }
}

} // namespace pr
