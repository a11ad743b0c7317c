#pragma once
// The 3D renderer. Needs a current GL context (a Window). Per frame:
//   beginFrame(size); drawView(camera, list) for each camera in the order
//   the caller wants them layered; UI; endFrame(); then swap the window.
#include "platform/render/EffectPass.h"
#include "platform/render/GpuTimer.h"
#include "platform/render/LitPass.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/TextureStore.h"

#include <memory>
#include <string>

namespace pr {

class Window;

struct RendererConfig {
    int shadowResolution = 2048;
    bool softShadows = true;  // shadow edges blurred over a few texels
    // 3D views draw at this fraction of the window's resolution and are
    // scaled up; the UI always draws at full resolution.
    float renderScale = 1.0f;

    // What suits the window's GPU: a coarser shadow map on a software rasteriser.
    static RendererConfig suitedTo(const Window& window);
};

class Renderer {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit Renderer(const RendererConfig& config = {});

    MeshHandle uploadMesh(const MeshData& mesh) { return meshes_.upload(mesh); }
    void releaseMesh(MeshHandle mesh) { meshes_.release(mesh); }
    TextureHandle uploadTexture(const Image& image, const TextureOptions& options = {}) {
        return textures_.create(image, options);
    }
    TextureHandle loadTexture(const std::string& path, const TextureOptions& options = {}) {
        return textures_.load(path, options);
    }
    void releaseTexture(TextureHandle texture) { textures_.release(texture); }
    // Shared with the UI renderer so widgets draw the same textures.
    TextureStore& textures() { return textures_; }

    void beginFrame(glm::ivec2 drawableSize);
    // A viewport of zero size covers the whole drawable.
    void drawView(const CameraView& view, const DrawList& list);
    void endFrame();
    // Draws one view into an offscreen picture of `size` pixels, top row
    // first, between frames; what the view's clear leaves uncovered stays
    // transparent with ClearMode::SolidColor and a clear alpha of 0.
    Image drawPicture(const CameraView& view, const DrawList& list, glm::ivec2 size);
    // Clamped to 0.25 .. 1; takes effect with the next view drawn.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    // Counts of the last finished frame.
    const FrameStats& lastFrameStats() const { return lastFrame_; }

private:
    void clear(const CameraView& view);
    // Shadows, clear and passes of one view into the bound framebuffer's viewport.
    void drawPasses(const CameraView& view, const DrawList& list, GLuint framebuffer);
    bool scaled() const { return renderScale_ < 1.0f; }

    MeshStore meshes_;
    TextureStore textures_;
    TextureHandle white_;
    TextureHandle softDot_;
    ShadowMap shadowMap_;
    LitPass litPass_;
    SkyPass skyPass_;
    EffectPass effectPass_;
    SceneTarget sceneTarget_;
    GpuTimer gpuTimer_;
    float renderScale_ = 1.0f;
    glm::ivec2 drawableSize_{0};
    FrameStats frame_;
    FrameStats lastFrame_;
};

} // namespace pr
