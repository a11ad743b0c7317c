#pragma once
// Data-file names of the backend's enumerations that components expose.
#include "platform/core/TypeInfo.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteGenerator.h"

PR_ENUM(pr::SpriteShape, "circle", "ring", "roundedBox", "softDot", "gradient");
PR_ENUM(pr::BlendMode, "alpha", "additive");
