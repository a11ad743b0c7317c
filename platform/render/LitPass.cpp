/*
 * Draws the visible items of a camera with one shader in two passes: opaque ones near to far in
 * instanced batches, transparent ones far to near with blending. Each pass culls and sorts items
 * into a queue, groups them into batches, uploads their matrices, sets the uniforms shared by the
 * pass, then sets the material and draws batch by batch. The queue, batches and instance buffer
 * are reused by both passes, so one pass must finish drawing before the next builds its batches.
 */
#include "platform/render/LitPass.h"

#include "platform/render/Frustum.h"
#include "platform/render/ShadingCommon.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace pr {
namespace {

// The model and normal matrices are per-instance attributes, so one draw call can place many
// copies. Without a shadow map the light matrix is not updated; vShadowPos is still computed, but
// the fragment stage ignores it because uShadowsOn is 0.
const char* const kLitVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(aNormalMatrix * aNormal);
    vUv = aUv;
    // Looking up the shadow a little off the surface avoids self-shadowing acne.
    vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)GLSL";

// Names such as uCameraPos, skyColor and applyFog are not declared here, so this text compiles
// only after withShadingCommon has been applied. Points beyond the shadow map's edges or far end
// count as lit, and surfaces turned away from the sun skip the lookup. The highlight exponent runs
// from 4 at smoothness 0 to 512 at smoothness 1. The opaque branch writes alpha 1, while the glass
// branch writes premultiplied colour, which the blend function in drawTransparent must match.
const char* const kLitFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
uniform vec4 uBaseColor;   // linear rgb, opacity
uniform vec3 uEmission;    // linear, times intensity
uniform float uSpecularity;
uniform float uSmoothness;
uniform int uTransparent;
uniform int uTextured;
uniform float uReflection;   // specularity times smoothness squared; 0 skips the sky lookup
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowsOn;
uniform float uShadowTexel;  // in shadow-map uv units
uniform vec3 uToSun;
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowFadeStart;
uniform float uShadowFadeEnd;
layout(location = 0) out vec4 fragColor;

float sunVisibility(float viewDistance) {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float depth = p.z - 0.0004;
#ifdef TWO_SHADOW_TAPS
    // Two bilinear-filtered taps half a texel apart across the diagonal:
    // edges two texels soft, at half the cost, for a software rasteriser.
    vec2 d = vec2(0.5 * uShadowTexel, -0.5 * uShadowTexel);
    float lit = 0.5 * (texture(uShadowMap, vec3(p.xy + d, depth)) + texture(uShadowMap, vec3(p.xy - d, depth)));
#else
    // Four bilinear-filtered taps around the point cover a 3x3 texel
    // neighbourhood with smooth weights: soft edges at a third of the cost of 3x3 taps.
    vec2 d = vec2(0.75 * uShadowTexel);
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), depth))
              + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), depth))
              + texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), depth))
              + texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), depth));
    lit *= 0.25;
#endif
    float fade = smoothstep(uShadowFadeStart, uShadowFadeEnd, viewDistance);
    return mix(lit, 1.0, fade);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // the inner side of glass
    vec3 toEye = uCameraPos - vWorldPos;
    float viewDistance = length(toEye);
    vec3 v = toEye / viewDistance;

    // Uniform branches: a software rasteriser skips the work for the whole draw.
    vec3 albedo = uBaseColor.rgb;
    float opacity = uBaseColor.a;
    if (uTextured == 1) {
        vec4 texel = texture(uTexture, vUv);
        albedo *= toLinear(texel.rgb);
        opacity *= texel.a;
    }

    float sunAngle = dot(n, uToSun);
    float visibility = sunAngle > 0.0 ? sunVisibility(viewDistance) : 0.0;
    vec3 sun = uSunColor * max(sunAngle, 0.0) * visibility;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);

    // Broad, soft highlights for matte things, small bright ones for polished.
    float shininess = exp2(2.0 + 7.0 * uSmoothness);
    vec3 halfway = normalize(uToSun + v);
    float highlight = pow(max(dot(n, halfway), 0.0), shininess) * (shininess + 8.0) / 64.0;
    float facing = max(dot(n, v), 0.0);
    float grazing = 1.0 - facing;
    float grazing5 = grazing * grazing * grazing * grazing * grazing;
    float fresnel = 0.04 + 0.96 * grazing5;
    vec3 specular = uSunColor * highlight * uSpecularity * visibility * step(0.0, sunAngle);
    vec3 reflection = vec3(0.0);
    if (uReflection > 0.0)
        reflection = skyColor(reflect(-v, n)) * uReflection * fresnel;

    float fog = fogAmount(viewDistance);
    if (uTransparent == 0) {
        vec3 surface = albedo * (sun + ambient) + uEmission;
        fragColor = vec4(toDisplay(applyFog(surface + specular + reflection, viewDistance)), 1.0);
        return;
    }
    // Glass: a dim tinted body lets the scene through by its opacity, so the
    // view behind darkens a little towards the tint; the sky's reflection and
    // the sun's glint sit on top, and grazing angles turn mirror-like.
    vec3 surface = albedo * (ambient * 0.8 + sun * 0.2) + uEmission;
    // A stronger head-on reflection than opaque surfaces get, so panes read as glass.
    float glassFresnel = 0.12 + 0.88 * grazing5;
    vec3 shine = specular + skyColor(reflect(-v, n)) * uSpecularity * uSmoothness * glassFresnel;
    float alpha = clamp(mix(opacity, 1.0, fresnel * uSmoothness), 0.0, 1.0);
    // Blending happens on display values: the body is encoded before it is
    // premultiplied, and the shine is added as it is, because encoding a
    // faint reflection on its own would lift it far too much.
    vec3 body = toDisplay(mix(surface, uFogColor, fog)) * alpha;
    fragColor = vec4(body + shine * (1.0 - fog), alpha);
}
)GLSL";

// Bands double in depth from 8 m: 0-8, 8-16, 16-32 ... 128 m on.
int band(float distance) {
    // A distance of 20 passes the edges 8 and 16 and lands in band 2. A distance exactly on an
    // edge belongs to the farther band, and the count stops at 5.
    int band = 0;
    for (float edge = 8.0f; distance >= edge && band < 5; edge *= 2.0f) ++band;
    return band;
}

} // namespace

// Whatever drawBatch reads from a batch's item has to be equal here, because one item's material
// and shadow setting stand for the whole batch. The item pointers themselves are not compared.
bool LitPass::BatchKey::operator==(const BatchKey& o) const {
    return mesh == o.mesh && band == o.band && item->material == o.item->material &&
           item->receivesShadows == o.item->receivesShadows;
}

// Covers only part of the key, which is enough: items differing just in receivesShadows collide
// and are told apart by operator==. Keys that compare equal must still hash alike, so nothing may
// be mixed in that the equality ignores.
std::size_t LitPass::BatchKeyHash::operator()(const BatchKey& k) const {
    const Material& m = k.item->material;
    std::size_t h = std::hash<const void*>{}(k.mesh) * 31 + static_cast<std::size_t>(k.band);
    for (float f : {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a, m.specularity, m.smoothness})
        h = h * 31 + std::hash<float>{}(f);
    return h * 31 + m.texture.id;
}

// The define is put ahead of the fragment text so that its #ifdef sees it. Members initialise in
// declaration order, so program_ must stay declared before item_, whose locations come from the
// linked program. The lookups fill item_ by position and must follow the order of its fields.
LitPass::LitPass(const MeshStore& meshes, const TextureStore& textures, TextureHandle white, bool softShadows)
    : meshes_(meshes), textures_(textures), white_(white),
      program_("lit", kLitVertex, (softShadows ? "" : "#define TWO_SHADOW_TAPS\n") + withShadingCommon(kLitFragment)),
      item_{program_.location("uBaseColor"),   program_.location("uEmission"),   program_.location("uSpecularity"),
            program_.location("uSmoothness"),  program_.location("uReflection"), program_.location("uTransparent"),
            program_.location("uShadowsOn"),   program_.location("uTextured")} {}

// Leaves in queue_ the visible items of one kind in drawing order. The entries point into the draw
// list and the mesh store, so neither may change until the pass is drawn.
void LitPass::queue(const CameraView& view, const DrawList& list, bool transparent) {
    queue_.clear();
    const Frustum frustum(view.projection * view.view);
    for (const DrawItem& item : list.items) {
        const GpuMesh* mesh = meshes_.find(item.mesh);
        if (!mesh || item.material.transparent != transparent)
            continue;
        // The planes come from projection times view, so they are in world space and the mesh's
        // own sphere has to be moved there before the test.
        const BoundingSphere bounds = BoundingSphere::placed(item.model, mesh->boundsCentre, mesh->boundsRadius);
        if (!frustum.intersects(bounds.centre, bounds.radius))
            continue;
        // The eye is the origin of view space, so this length is the distance to the eye and does
        // not change when the camera merely turns.
        float distance = glm::length(glm::vec3(view.view * glm::vec4(bounds.centre, 1.0f)));
        // A crate 5 m away with radius 1 sorts at 6, while a ground plate centred 3 m away with
        // radius 50 sorts at 53 and is drawn later.
        if (!transparent)
            distance += bounds.radius; // big backdrops (ground, walls) after what stands on them
        queue_.push_back({&item, mesh, distance});
    }
    // Near opaque items first let the depth test skip the hidden pixels
    // behind them; glass needs the far items first to blend correctly.
    std::stable_sort(queue_.begin(), queue_.end(), [transparent](const Queued& a, const Queued& b) {
        // Both comparisons are strict, as sorting requires. Items at equal distance keep their
        // order from the list, so overlapping glass does not swap between frames while that order
        // holds.
        return transparent ? a.depth > b.depth : a.depth < b.depth;
    });
}

// Works like a counting sort: one walk over the queue assigns batches and counts their members, a
// running sum gives each batch its start, and a second walk puts the matrices in place. The
// returned reference is to a member that the next call clears and refills.
const std::vector<LitPass::Batch>& LitPass::batches(const CameraView& view, const DrawList& list, bool transparent) {
    queue(view, list, transparent);
    // Opaque items of a kind share one draw per band of distance, placed
    // where its nearest one falls in the order: the bands keep near things
    // drawn before far ones of another kind, so the depth test still spares
    // most hidden pixels. Glass keeps one draw per item for its order.
    batches_.clear();
    batchOf_.clear();
    batchIndex_.clear();
    for (const Queued& q : queue_) {
        std::size_t index = batches_.size();
        // try_emplace returns the known batch's index, or stores the offered one if the key is
        // new. An index equal to the current size therefore means that a batch must be added; for
        // glass it is always that size, so each item gets its own.
        if (!transparent) index = batchIndex_.try_emplace(BatchKey{q.mesh, q.item, band(q.depth)}, index).first->second;
        if (index == batches_.size()) batches_.push_back({q.item, q.mesh, 0, 0});
        ++batches_[index].count;
        batchOf_.push_back(index);
    }
    // For a queue of kinds A, B, A the counts are 2 and 1, so A starts at 0 and B at 2. The
    // instances then land as A, A, B, one unbroken run per batch.
    std::size_t first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
        b.count = 0; // counts again as the instances are placed
    }
    instances_.resize(queue_.size());
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Batch& b = batches_[batchOf_[i]];
        const glm::mat4& model = queue_[i].item->model;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale,
        // where the model matrix itself would tilt them.
        instances_[b.first + b.count++] = {model, glm::inverseTranspose(glm::mat3(model))};
    }
    // One upload serves the whole pass; the draws differ only in where their run begins.
    instanceBuffer_.fill(instances_);
    return batches_;
}

// Has to run before the batches of a pass are drawn: it binds the program that drawBatch sets
// uniforms on and records whether a shadow map is present.
void LitPass::prepare(const CameraView& view, const DrawList& list, const ShadowMap* shadows) {
    const Environment& env = list.environment;
    program_.use();
    // The last column of the inverted view matrix is the camera's position in the world.
    setShadingUniforms(program_, env, glm::vec3(glm::inverse(view.view)[3]));
    program_.set("uViewProj", view.projection * view.view);
    // The sun's direction points along its light, while the shader needs the way back towards it.
    program_.set("uToSun", -glm::normalize(env.sun.direction));
    program_.set("uSunColor", toLinear(env.sun.color) * env.sun.intensity);
    program_.set("uAmbientSky", toLinear(env.ambient.skyColor) * env.ambient.intensity);
    program_.set("uAmbientGround", toLinear(env.ambient.groundColor) * env.ambient.intensity);
    // Samplers take texture unit numbers, not texture names: unit 0 for the material, unit 1 for
    // the shadow map.
    program_.set("uTexture", 0);
    program_.set("uShadowMap", 1);
    // Shadows fade over the last fifth of their range: with a distance of 50 they start to weaken
    // at 40 and are gone at 50.
    program_.set("uShadowFadeStart", env.shadowDistance * 0.8f);
    program_.set("uShadowFadeEnd", env.shadowDistance);
    shadowsOn_ = shadows != nullptr;
    glActiveTexture(GL_TEXTURE1);
    if (shadows) {
        glBindTexture(GL_TEXTURE_2D, shadows->depthTexture());
        program_.set("uLightViewProj", shadows->lightViewProjection());
        program_.set("uShadowTexel", 1.0f / static_cast<float>(shadows->resolution()));
        // The offset is measured in shadow texels, so it shrinks as the map gets finer: a texel
        // 0.04 wide in the world gives 0.06.
        program_.set("uShadowNormalOffset", shadows->texelWorldSize() * 1.5f);
    }
    // drawBatch binds its texture without choosing a unit, so unit 0 must be active again or it
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void LitPass::drawBatch(const Batch& batch, FrameStats& stats) {
    const Material& m = batch.item->material;
    GlProgram::set(item_.baseColor, glm::vec4(toLinear(glm::vec3(m.baseColor)), m.baseColor.a));
    GlProgram::set(item_.emission, toLinear(m.emissionColor) * m.emissionIntensity);
    GlProgram::set(item_.specularity, m.specularity);
    GlProgram::set(item_.smoothness, m.smoothness);
    // Dull surfaces reflect too little sky to see.
    float reflection = m.specularity * m.smoothness * m.smoothness;
    // Zero makes the shader skip the sky lookup: specularity 0.5 with smoothness 0.1 gives 0.005
    // and is cut, with smoothness 0.5 it gives 0.125 and stays. Glass works out its shine
    // separately, so the cut does not change it.
    GlProgram::set(item_.reflection, reflection > 0.02f ? reflection : 0.0f);
    GlProgram::set(item_.transparent, m.transparent ? 1 : 0);
    GlProgram::set(item_.shadowsOn, shadowsOn_ && batch.item->receivesShadows ? 1 : 0);
    GLuint texture = textures_.glName(m.texture);
    GlProgram::set(item_.textured, texture ? 1 : 0);
    // With no texture of its own, the material leaves the white one bound, although the shader
    // does not sample it while uTextured is 0.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures_.glName(white_));
    instanceBuffer_.draw(*batch.mesh, batch.first, batch.count);
    ++stats.drawCalls;
    // Ten copies of a mesh with 36 indices count as 12 * 10 = 120 triangles. Glass passes through
    // here twice per item and is counted twice.
    stats.triangles += static_cast<int>(batch.mesh->indexCount / 3 * batch.count);
}

void LitPass::drawOpaque(const CameraView& view, const DrawList& list, const ShadowMap* shadows, FrameStats& stats) {
    prepare(view, list, shadows);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The depth written here is what hides glass behind solid things, so the opaque pass has to be
    // drawn before the transparent one.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const Batch& batch : batches(view, list, false))
        drawBatch(batch, stats);
}

void LitPass::drawTransparent(const CameraView& view, const DrawList& list, const ShadowMap* shadows,
                              FrameStats& stats) {
    // Batches are built first so that a view without visible glass returns before any uniform or
    // render state is touched.
    const std::vector<Batch>& items = batches(view, list, true);
    if (items.empty())
        return;
    prepare(view, list, shadows);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Glass is tested against the depth buffer but does not write to it, so a pane cannot block
    // other glass drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // premultiplied by the shader
    glEnable(GL_CULL_FACE);
    for (const Batch& batch : items) {
        // Culling front faces first draws the inner side, then the outer side blends over it. This
        // holds per object because a transparent batch contains a single item.
        for (GLenum hidden : {GL_FRONT, GL_BACK}) {
            glCullFace(hidden);
            drawBatch(batch, stats);
        }
    }
    glCullFace(GL_BACK);
    // Depth writes must be on again for whatever comes next, since a depth clear has no effect
    // while the mask is off.
    glDepthMask(GL_TRUE);
}

} // namespace pr
