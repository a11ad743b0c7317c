#pragma once
// The gradient sky with a sun disc, drawn behind everything already in the
// depth buffer (after opaque items, so hidden sky pixels are never shaded).
#include "platform/render/GlProgram.h"
#include "platform/render/RenderTypes.h"

namespace pr {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void draw(const CameraView& view, const Environment& environment, FrameStats& stats);

private:
    GlProgram program_;
    GLuint vertexArray_ = 0;
};

} // namespace pr
