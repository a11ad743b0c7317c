#pragma once
// Offscreen colour and depth for drawing the 3D views below the window's
// resolution, and the pass that scales a view's region up onto the window.
// Pixel work is what a software rasteriser spends its time on, so a smaller
// scene target is the strongest speed knob there.
#include "platform/render/GlProgram.h"

namespace pr {

class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target for drawing, (re)allocating it at this size.
    void bind(glm::ivec2 size);
    GLuint framebuffer() const { return framebuffer_; }
    // Draws the target's `from` region (x, y, width, height) into `to` on the window.
    void present(glm::ivec4 from, glm::ivec4 to);

private:
    void release();

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

} // namespace pr
