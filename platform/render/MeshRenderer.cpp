/*
 * Connects a renderer component to its material assets and to the render system, which it joins
 * when enabled and leaves when disabled. Paths are resolved lazily, on first use and again once
 * the list differs from the one last resolved.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

namespace pr {

PR_COMPONENT(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("hullPoints", &MeshRenderer::hullPoints);
    t.field("materials", &MeshRenderer::materials);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
    t.field("isStatic", &MeshRenderer::isStatic);
}

void MeshRenderer::resolve() const {
    // An empty path list equals the initial resolvedPaths_, so the second test is what makes the
    // first call load anything.
    if (resolvedPaths_ == materials && !shared_.empty()) return;
    MaterialLibrary& library = RenderSystem::of(*Runtime::current()).materials();
    shared_.clear();
    for (const std::string& path : materials) shared_.push_back(library.get(path));
    // Keeps shared_ from ever being empty after this call, which the uses of front() rely on.
    if (shared_.empty()) shared_.push_back(library.get("materials/default"));
    resolvedPaths_ = materials;
}

const MaterialAsset& MeshRenderer::sharedMaterial() const {
    resolve();
    return *shared_.front();
}

MaterialAsset& MeshRenderer::material() {
    if (!own_) own_ = std::make_unique<MaterialAsset>(sharedMaterial());
    return *own_;
}

void MeshRenderer::setMaterials(std::vector<std::string> paths) {
    materials = std::move(paths);
    own_.reset();
}

std::vector<const MaterialAsset*> MeshRenderer::drawnMaterials() const {
    resolve();
    std::vector<const MaterialAsset*> out;
    for (const auto& asset : shared_) out.push_back(asset.get());
    // Just the first entry is replaced; later materials are drawn from the shared assets.
    if (own_) out.front() = own_.get();
    return out;
}

void MeshRenderer::onEnable() { RenderSystem::of(*Runtime::current()).add(this); }
void MeshRenderer::onDisable() { RenderSystem::of(*Runtime::current()).remove(this); }

} // namespace pr
