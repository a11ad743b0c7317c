/*
 * Finds the GPU mesh for a renderer, building and uploading it on first demand. Primitives are
 * kept by type and hulls by their point coordinates, with a per-renderer shortcut that is
 * refreshed when the points change. Handles are held until the cache is destroyed, so the renderer
 * it uploads to must outlive it.
 */
#include "platform/render/MeshCache.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <stdexcept>

namespace pr {

// The entries in byRenderer_ hold copies of handles from hulls_, so releasing those as well would
// release a mesh twice.
MeshCache::~MeshCache() {
    for (const auto& [type, mesh] : primitives_) renderer_.releaseMesh(mesh);
    for (const auto& [points, mesh] : hulls_) renderer_.releaseMesh(mesh);
}

MeshData MeshCache::primitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box: return MeshData::box();
    case PrimitiveType::Sphere: return MeshData::sphere(0.5f, 20, 14);
    case PrimitiveType::Cylinder: return MeshData::cylinder(0.5f, 2.0f, 20);
    case PrimitiveType::Capsule: return MeshData::capsule(0.5f, 2.0f, 20, 5);
    case PrimitiveType::Plane: return MeshData::plane();
    case PrimitiveType::Cone: return MeshData::cone(0.5f, 1.0f, 20);
    case PrimitiveType::Hull: break;
    }
    return {};
}

MeshHandle MeshCache::meshFor(const MeshRenderer& renderer) {
    if (renderer.mesh == PrimitiveType::Hull) {
        auto [known, fresh] = byRenderer_.try_emplace(&renderer);
        if (fresh || known->second.points != renderer.hullPoints)
            known->second = {renderer.hullPoints, hull(renderer.hullPoints, renderer.object().name)};
        return known->second.mesh;
    }
    auto it = primitives_.find(renderer.mesh);
    if (it == primitives_.end()) it = primitives_.emplace(renderer.mesh, renderer_.uploadMesh(primitive(renderer.mesh))).first;
    return it->second;
}

MeshHandle MeshCache::hull(const std::vector<Vec3>& points, const std::string& owner) {
    std::vector<float> key;
    // Three floats per point in list order, so the same points listed differently make a separate
    // entry.
    for (const Vec3& p : points) key.insert(key.end(), {p.x, p.y, p.z});
    if (auto it = hulls_.find(key); it != hulls_.end()) return it->second;
    MeshHandle mesh{};
    try {
        mesh = renderer_.uploadMesh(MeshData::convexHull(points));
    } catch (const std::invalid_argument& e) {
        logError(owner + ": hull mesh of " + std::to_string(points.size()) + " points: " + e.what());
    }
    // A failed hull is stored with its empty handle, so the same points are neither built nor
    // reported again.
    hulls_.emplace(std::move(key), mesh);
    return mesh;
}

} // namespace pr
