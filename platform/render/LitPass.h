#pragma once
// Draws mesh items lit by the sun (with its shadow map), the hemisphere
// ambient and sky reflections, fogged by distance. Opaque items go front to
// back; transparent ones back to front, inner faces before outer faces.
#include "platform/render/GlProgram.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureStore.h"

#include <vector>

namespace pr {

class LitPass {
public:
    // white stands in for items without a texture.
    LitPass(const MeshStore& meshes, const TextureStore& textures, TextureHandle white);
    LitPass(const LitPass&) = delete;
    LitPass& operator=(const LitPass&) = delete;

    // shadows may be null when the sun casts none in this view.
    void drawOpaque(const CameraView& view, const DrawList& list, const ShadowMap* shadows, FrameStats& stats);
    void drawTransparent(const CameraView& view, const DrawList& list, const ShadowMap* shadows, FrameStats& stats);

private:
    struct Queued {
        const DrawItem* item;
        const GpuMesh* mesh;
        float depth;
    };
    std::vector<Queued>& queue(const CameraView& view, const DrawList& list, bool transparent);
    void prepare(const CameraView& view, const DrawList& list, const ShadowMap* shadows);
    void drawItem(const Queued& queued, FrameStats& stats);

    const MeshStore& meshes_;
    const TextureStore& textures_;
    TextureHandle white_;
    GlProgram program_;
    struct ItemUniforms {
        GLint model, normalMatrix, baseColor, emission, specularity, smoothness, reflection, transparent, shadowsOn,
            textured;
    } item_;
    std::vector<Queued> queue_;
    bool shadowsOn_ = false; // whether this view has a shadow map at all
};

} // namespace pr
