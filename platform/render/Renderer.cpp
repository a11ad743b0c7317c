/*
 * Draws camera views by running the shadow, opaque, sky, transparent, trail and particle passes in
 * that order, either straight into the window or into a smaller offscreen target that is then
 * stretched over it. beginFrame records the drawable size that later calls fall back on and clears
 * the targets, drawView runs once per camera, and endFrame publishes the counts. drawPicture sends
 * the same passes into a temporary framebuffer and reads the pixels back. The passes share one
 * running FrameStats and change GL state, so drawView and drawPicture reset scissor, blend and
 * depth writes after them.
 */
#include "platform/render/Renderer.h"

#include "platform/render/SpriteGenerator.h"
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>

namespace pr {

// A software rasteriser spends its time on pixels, so it gets a quarter of
// the shadow map's and two shadow lookups a pixel instead of four. The 3D
// views stay at full resolution: at 1280x720 the scaled target's own passes
// cost about what the smaller views save.
RendererConfig RendererConfig::suitedTo(const Window& window) {
    RendererConfig config;
    if (window.isSoftwareRenderer()) {
        config.shadowResolution = 1024;
        config.softShadows = false;
    }
    return config;
}

// The initialisers use meshes_ and textures_, which works because the header declares those two
// first: members are built in declaration order, whatever the order of this list.
Renderer::Renderer(const RendererConfig& config)
    : white_(textures_.create(Image(1, 1, {255, 255, 255, 255}), {.mipmaps = false})),
      softDot_(textures_.create(SpriteGenerator::make(SpriteShape::SoftDot, 64))),
      shadowMap_(config.shadowResolution), litPass_(meshes_, textures_, white_, config.softShadows), effectPass_(textures_, softDot_) {
    setRenderScale(config.renderScale);
}

// A scale of exactly 1 turns the offscreen path off, since scaled() tests for less than 1. A
// request of 0.1 becomes 0.25, and 2 becomes 1.
void Renderer::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

void Renderer::beginFrame(glm::ivec2 drawableSize) {
    drawableSize_ = drawableSize;
    frame_ = {};
    gpuTimer_.begin();
    // glClear obeys the scissor box and the depth mask, so both are opened first or parts of the
    // last frame would survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (scaled()) {
        // A 1280x720 drawable at scale 0.5 gives a 640x360 target. drawView scales its viewports
        // by the same factor.
        sceneTarget_.bind(glm::ivec2(glm::round(glm::vec2(drawableSize) * renderScale_)));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The window is cleared even when the views draw offscreen, so areas that no view covers come
    // out black.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::clear(const CameraView& view) {
    switch (view.clear) {
    case ClearMode::Sky: glClear(GL_DEPTH_BUFFER_BIT); break; // the sky pass paints every uncovered pixel
    case ClearMode::SolidColor:
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours already drawn, so this camera layers over earlier ones without being
    // hidden by their depth.
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing: break;
    }
}

void Renderer::drawView(const CameraView& camera, const DrawList& list) {
    CameraView view = camera;
    if (view.viewport.z <= 0 || view.viewport.w <= 0)
        view.viewport = {0, 0, drawableSize_.x, drawableSize_.y};
    // Kept in window pixels for present(), as view.viewport is about to become target pixels: at
    // scale 0.5, {640, 0, 640, 720} turns into {320, 0, 320, 360}.
    const glm::ivec4 windowViewport = view.viewport;
    if (scaled())
        view.viewport = glm::ivec4(glm::round(glm::vec4(view.viewport) * renderScale_));

    drawPasses(view, list, scaled() ? sceneTarget_.framebuffer() : 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (scaled())
        sceneTarget_.present(view.viewport, windowViewport);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
}

void Renderer::drawPasses(const CameraView& view, const DrawList& list, GLuint framebuffer) {
    const bool shadows = list.environment.sun.shadows;
    if (shadows)
        shadowMap_.render(view, list.environment, list.items, meshes_, frame_);

    // Bound and sized after the shadow map, which has just switched to its own framebuffer and
    // viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    glEnable(GL_SCISSOR_TEST); // clears stay inside an inset view
    glDepthMask(GL_TRUE);
    clear(view);
    // Meshes wind clockwise seen from outside in this left-handed world.
    glFrontFace(GL_CW);

    // Null when the sun casts no shadows, because shadowMap_ may still hold depth fitted to an
    // earlier view.
    const ShadowMap* shadowMap = shadows ? &shadowMap_ : nullptr;
    litPass_.drawOpaque(view, list, shadowMap, frame_);
    // Comes before the transparent items, trails and particles, which need the sky behind them: in
    // Sky mode clear() leaves the old colours in place until this pass paints over them.
    if (view.clear == ClearMode::Sky)
        skyPass_.draw(view, list.environment, frame_);
    litPass_.drawTransparent(view, list, shadowMap, frame_);
    effectPass_.drawTrails(view, list, frame_);
    effectPass_.drawParticles(view, list, frame_);

}

// Ignores the render scale and draws at `size` directly. The draws are counted in frame_, which
// the next beginFrame resets, so between frames they do not reach lastFrameStats().
Image Renderer::drawPicture(const CameraView& camera, const DrawList& list, glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    GLuint framebuffer = 0;
    GLuint buffers[2] = {0, 0};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);

    CameraView view = camera;
    view.viewport = {0, 0, size.x, size.y};
    drawPasses(view, list, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    Image picture(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    picture.flipVertically();

    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
    return picture;
}

void Renderer::endFrame() {
    gpuTimer_.end();
    // The GPU time is added before the copy, so lastFrameStats() keeps showing a complete frame
    // while frame_ is being refilled.
    frame_.gpuMilliseconds = gpuTimer_.latestMilliseconds();
    lastFrame_ = frame_;
}

} // namespace pr
