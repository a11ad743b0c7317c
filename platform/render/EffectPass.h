#pragma once
// Unlit blended effects: particles as camera-facing sprites and trails as
// camera-facing ribbons. Both fade into the fog and write no depth.
#include "platform/render/GlProgram.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextureStore.h"

#include <vector>

namespace pr {

class EffectPass {
public:
    // softDot is the sprite for particles that name none, and the ribbons' edge falloff.
    EffectPass(const TextureStore& textures, TextureHandle softDot);
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    void drawTrails(const CameraView& view, const DrawList& list, FrameStats& stats);
    void drawParticles(const CameraView& view, const DrawList& list, FrameStats& stats);

private:
    struct RibbonVertex {
        glm::vec3 position;
        glm::vec4 color;
        float across; // -1 .. 1 from one edge of the ribbon to the other
    };
    void appendRibbon(const Trail& trail, glm::vec3 eye);
    void useEffectState();
    void useBlend(BlendMode blend);
    void bindSprite(TextureHandle sprite);

    const TextureStore& textures_;
    TextureHandle softDot_;
    GlProgram particleProgram_;
    GlProgram trailProgram_;
    GLuint particleArray_ = 0, particleBuffer_ = 0;
    GLuint trailArray_ = 0, trailBuffer_ = 0;
    std::vector<RibbonVertex> ribbon_;
};

} // namespace pr
