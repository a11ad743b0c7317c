/*
 * Supplies the GLSL that passes put in front of their own source, and fills its uniforms. Colours
 * are squared to linear before upload and blended in that space; toDisplay() converts back, so a
 * pass applies it last.
 */
#include "platform/render/ShadingCommon.h"

namespace pr {

const char* const kShadingCommonGlsl = R"GLSL(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uFogColor;
uniform vec3 uFogRange; // start, end, on (0 or 1)
uniform vec3 uCameraPos;

// Gamma 2 stands in for sRGB: a square and a square root are far cheaper
// than pow on a software rasteriser and look the same to the eye.
vec3 toLinear(vec3 c) { return c * c; }

// A soft shoulder above 0.8 instead of a hard clip keeps bright sunlit
// colours from flattening to white.
vec3 toDisplay(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    vec3 mapped = min(max(c, 0.0), knee) + over / (1.0 + over / (1.0 - knee));
    return sqrt(mapped);
}

vec3 skyColor(vec3 dir) {
    float y = dir.y;
    if (y >= 0.0)
        return mix(uSkyHorizon, uSkyZenith, sqrt(y));
    return mix(uSkyHorizon, uSkyGround, sqrt(sqrt(min(-y, 1.0))));
}

float fogAmount(float distance) {
    return uFogRange.z * clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
}

vec3 applyFog(vec3 color, float distance) {
    return mix(color, uFogColor, fogAmount(distance));
}
)GLSL";

std::string withShadingCommon(const char* source) {
    return std::string(kShadingCommonGlsl) + source;
}

glm::vec3 toLinear(glm::vec3 srgb) { return srgb * srgb; }

void setShadingUniforms(GlProgram& program, const Environment& environment, glm::vec3 cameraPosition) {
    program.set("uSkyZenith", toLinear(environment.sky.zenith));
    program.set("uSkyHorizon", toLinear(environment.sky.horizon));
    program.set("uSkyGround", toLinear(environment.sky.ground));
    const Fog& fog = environment.fog;
    program.set("uFogColor", toLinear(fog.color));
    // With fog off the third component is 0, which zeroes fogAmount() without a second shader.
    program.set("uFogRange", glm::vec3(fog.start, fog.end, fog.enabled ? 1.0f : 0.0f));
    program.set("uCameraPos", cameraPosition);
}

} // namespace pr
