/*
 * Fills the pixels left uncovered by opaque items with the sky gradient, the sun and horizon haze.
 * An oversized triangle covers the view, and the fragment shader turns each pixel back into a
 * world direction to pick its colour. draw() expects the opaque depth to be in the bound
 * framebuffer already.
 */
#include "platform/render/SkyPass.h"

#include "platform/render/ShadingCommon.h"

namespace pr {
namespace {

// One triangle covering the screen, at the far plane.
const char* const kSkyVertex = R"GLSL(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)GLSL";

// The two powers make a wide and a tight glow. The disc fades in between cosines 0.9994 and
// 0.9997, roughly 2.0 to 1.4 degrees from the sun's centre. Haze is strongest at the horizon, with
// 85% fog colour, and is gone once |dir.y| reaches 0.18.
const char* const kSkyFragment = R"GLSL(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - uCameraPos);
    vec3 color = skyColor(dir);
    float towardSun = max(dot(dir, uToSun), 0.0);
    color += uSunColor * (pow(towardSun, 12.0) * 0.18 + pow(towardSun, 90.0) * 0.35);
    color += uSunColor * smoothstep(0.9994, 0.9997, towardSun) * 2.0;
    // The horizon dissolves into the fog so fogged ground meets the sky seamlessly.
    float haze = uFogRange.z * (1.0 - smoothstep(0.0, 0.18, abs(dir.y)));
    color = mix(color, uFogColor, haze * 0.85);
    fragColor = vec4(toDisplay(color), 1.0);
}
)GLSL";

} // namespace

SkyPass::SkyPass() : program_("sky", kSkyVertex, withShadingCommon(kSkyFragment)) {
    glGenVertexArrays(1, &vertexArray_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vertexArray_); }

void SkyPass::draw(const CameraView& view, const Environment& environment, FrameStats& stats) {
    program_.use();
    setShadingUniforms(program_, environment, glm::vec3(glm::inverse(view.view)[3]));
    program_.set("uInverseViewProj", glm::inverse(view.projection * view.view));
    // The sun's direction is the way its light travels, so it is negated to point at the sun.
    program_.set("uToSun", -glm::normalize(environment.sun.direction));
    program_.set("uSunColor", toLinear(environment.sun.color) * environment.sun.intensity);
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1.0, the same as cleared depth, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Switched back on because a later depth clear would do nothing with the mask off.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

} // namespace pr
