#pragma once
// Draws mesh items lit by the sun (with its shadow map), the hemisphere
// ambient and sky reflections, fogged by distance. Opaque items go front to
// back; transparent ones back to front, inner faces before outer faces.
#include "platform/render/GlProgram.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/MeshStore.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureStore.h"

#include <unordered_map>
#include <vector>

namespace pr {

class LitPass {
public:
    // white stands in for items without a texture; without softShadows a
    // shadow's edge is blurred by two lookups instead of four.
    LitPass(const MeshStore& meshes, const TextureStore& textures, TextureHandle white, bool softShadows);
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
    // Instances first .. first + count of the buffer, drawn with item's material.
    struct Batch {
        const DrawItem* item;
        const GpuMesh* mesh;
        std::size_t first;
        std::size_t count;
    };
    // Items that can share one instanced draw: the same mesh and material,
    // the same answer to whether they take shadows, and the same band of distance.
    struct BatchKey {
        const GpuMesh* mesh;
        const DrawItem* item;
        int band;
        bool operator==(const BatchKey& other) const;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };
    // The view's opaque or transparent items, culled and ordered, into queue_.
    void queue(const CameraView& view, const DrawList& list, bool transparent);
    // The same, batched, with their placements in the instance buffer.
    const std::vector<Batch>& batches(const CameraView& view, const DrawList& list, bool transparent);
    void prepare(const CameraView& view, const DrawList& list, const ShadowMap* shadows);
    void drawBatch(const Batch& batch, FrameStats& stats);

    const MeshStore& meshes_;
    const TextureStore& textures_;
    TextureHandle white_;
    GlProgram program_;
    struct ItemUniforms {
        GLint baseColor, emission, specularity, smoothness, reflection, transparent, shadowsOn, textured;
    } item_;
    InstanceBuffer instanceBuffer_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::size_t> batchOf_;  // each queued item's batch
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex_;
    std::vector<Queued> queue_;
    bool shadowsOn_ = false; // whether this view has a shadow map at all
};

} // namespace pr
