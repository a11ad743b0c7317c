#pragma once
// GLSL shared by the 3D passes (sky gradient, fog, colour space) and the
// C++ side that feeds its uniforms, so every pass sees the same world.
#include "platform/render/GlProgram.h"
#include "platform/render/RenderTypes.h"

#include <string>

namespace pr {

// Functions and uniforms: toLinear, toDisplay, skyColor(dir), applyFog(color, distance).
extern const char* const kShadingCommonGlsl;

// Prepends the shared GLSL to a pass's own source.
std::string withShadingCommon(const char* source);

glm::vec3 toLinear(glm::vec3 srgb);

// Sets the uniforms kShadingCommonGlsl declares.
void setShadingUniforms(GlProgram& program, const Environment& environment, glm::vec3 cameraPosition);

} // namespace pr
