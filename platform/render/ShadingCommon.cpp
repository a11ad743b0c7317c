#include "platform/render/ShadingCommon.h"

#include <cmath>

namespace pr {

const char* const kShadingCommonGlsl = R"GLSL(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uFogColor;
uniform vec3 uFogRange; // start, end, on (0 or 1)
uniform vec3 uCameraPos;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }

// A soft shoulder above 0.8 instead of a hard clip keeps bright sunlit
// colours from flattening to white.
vec3 toDisplay(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    vec3 compressed = knee + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
    vec3 mapped = mix(c, compressed, step(knee, c));
    return pow(max(mapped, 0.0), vec3(1.0 / 2.2));
}

vec3 skyColor(vec3 dir) {
    float y = dir.y;
    if (y >= 0.0)
        return mix(uSkyHorizon, uSkyZenith, pow(clamp(y, 0.0, 1.0), 0.55));
    return mix(uSkyHorizon, uSkyGround, pow(clamp(-y, 0.0, 1.0), 0.35));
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

glm::vec3 toLinear(glm::vec3 srgb) {
    return {std::pow(srgb.r, 2.2f), std::pow(srgb.g, 2.2f), std::pow(srgb.b, 2.2f)};
}

void setShadingUniforms(GlProgram& program, const Environment& environment, glm::vec3 cameraPosition) {
    program.set("uSkyZenith", toLinear(environment.sky.zenith));
    program.set("uSkyHorizon", toLinear(environment.sky.horizon));
    program.set("uSkyGround", toLinear(environment.sky.ground));
    const Fog& fog = environment.fog;
    program.set("uFogColor", toLinear(fog.color));
    program.set("uFogRange", glm::vec3(fog.start, fog.end, fog.enabled ? 1.0f : 0.0f));
    program.set("uCameraPos", cameraPosition);
}

} // namespace pr
