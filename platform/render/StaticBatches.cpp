/*
 * Merges fixed renderers into shared meshes and hands them out as draw items. A renderer waits in
 * a pending list until items are next asked for, then joins a cell, and a second map remembers
 * which one so that removal can find it. Both steps mark the cell dirty, and the next request
 * regenerates its meshes. Mesh handles belong to the cell's pieces and go back to the uploader
 * before a rebuild or on release. The renderer pointers are not owned, so a renderer has to be
 * removed before it dies.
 */
#include "platform/render/StaticBatches.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace pr {
namespace {

// Appends `mesh` placed by `model`; normals keep facing out under any scale.
void appendPlaced(MeshData& into, const MeshData& mesh, const glm::mat4& model) {
    // Under a scale of (2, 1, 1) the inverse transpose shrinks a normal's x by half, which keeps
    // it perpendicular to the stretched surface; the plain matrix would tilt it.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    // Read before the loop adds vertices: with 24 already merged, index 3 of this mesh becomes 27.
    const auto base = static_cast<std::uint32_t>(into.vertexCount());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        into.positions.push_back(glm::vec3(model * glm::vec4(mesh.positions[i], 1.0f)));
        into.normals.push_back(glm::normalize(normalMatrix * normal));
        into.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
    }
    for (std::uint32_t index : mesh.indices) into.indices.push_back(base + index);
}

} // namespace

StaticBatches::CellKey StaticBatches::cellOf(const MeshRenderer& renderer) {
    const Vec3 at = renderer.transform().position();
    // A plain cast would fold both sides of zero into one cell; floor puts x = -10 in cell -1 and
    // x = 10 in cell 0.
    return {static_cast<int>(std::floor(at.x / kCellSize)), static_cast<int>(std::floor(at.z / kCellSize))};
}

void StaticBatches::add(const MeshRenderer* renderer) { pending_.push_back(renderer); }

void StaticBatches::remove(const MeshRenderer* renderer) {
    std::erase(pending_, renderer);
    const auto found = placed_.find(renderer);
    if (found == placed_.end()) return;
    Cell& cell = cells_[found->second];
    std::erase(cell.members, renderer);
    // The outdated pieces stay until the next appendTo, because freeing them takes the uploader.
    cell.dirty = true;
    placed_.erase(found);
}

void StaticBatches::place(const MeshRenderer* renderer) {
    const CellKey key = cellOf(*renderer);
    Cell& cell = cells_[key];
    cell.members.push_back(renderer);
    cell.dirty = true;
    placed_[renderer] = key;
}

// A hull is written into the caller's buffer and lasts until that buffer is reused; null means the
// points gave no hull and the renderer is left out. Primitives come from a std::map, whose entries
// do not move when others are added.
const MeshData* StaticBatches::meshOf(const MeshRenderer& renderer, MeshData& hull) {
    if (renderer.mesh != PrimitiveType::Hull) {
        auto it = primitives_.find(renderer.mesh);
        if (it == primitives_.end()) it = primitives_.emplace(renderer.mesh, MeshCache::primitive(renderer.mesh)).first;
        return &it->second;
    }
    try {
        hull = MeshData::convexHull(renderer.hullPoints);
        return &hull;
    } catch (const std::invalid_argument& e) {
        logError(renderer.object().name + ": hull mesh of " + std::to_string(renderer.hullPoints.size()) +
                 " points: " + e.what());
        return nullptr;
    }
}

void StaticBatches::rebuild(Cell& cell, MeshUploader& gpu) {
    for (const Piece& piece : cell.pieces) gpu.release(piece.mesh);
    cell.pieces.clear();
    // One merged mesh per material and shadow setting, in first-seen order.
    using GroupKey = std::tuple<const MaterialAsset*, bool, bool>;
    std::map<GroupKey, MeshData> groups;
    // The map is sorted by material address, which can differ from run to run, so the order of
    // first use is kept apart.
    std::vector<GroupKey> order;
    MeshData hull;
    for (const MeshRenderer* r : cell.members) {
        const MeshData* mesh = meshOf(*r, hull);
        if (!mesh) continue;
        const glm::mat4 model = r->transform().localToWorld();
        for (const MaterialAsset* material : r->drawnMaterials()) {
            const GroupKey key{material, r->castShadows, r->receiveShadows};
            auto [it, fresh] = groups.try_emplace(key);
            if (fresh) order.push_back(key);
            appendPlaced(it->second, *mesh, model);
        }
    }
    for (const GroupKey& key : order) {
        const MeshHandle mesh = gpu.upload(groups[key]);
        if (mesh) cell.pieces.push_back({mesh, std::get<0>(key)->toMaterial(), std::get<1>(key), std::get<2>(key)});
    }
    cell.dirty = false;
}

void StaticBatches::appendTo(std::vector<DrawItem>& items, MeshUploader& gpu) {
    for (const MeshRenderer* r : pending_) place(r);
    pending_.clear();
    for (auto it = cells_.begin(); it != cells_.end();) {
        Cell& cell = it->second;
        // Rebuilding comes before the empty check, so a cell that lost its last member returns its
        // pieces before it is erased.
        if (cell.dirty) rebuild(cell, gpu);
        if (cell.members.empty()) {
            it = cells_.erase(it);
            continue;
        }
        // The vertices are already in world space, hence the identity matrix.
        for (const Piece& p : cell.pieces)
            items.push_back({p.mesh, glm::mat4(1.0f), p.material, p.castsShadows, p.receivesShadows});
        ++it;
    }
}

void StaticBatches::release(MeshUploader& gpu) {
    for (auto& [key, cell] : cells_) {
        for (const Piece& piece : cell.pieces) gpu.release(piece.mesh);
        cell.pieces.clear();
        // Members stay in place, so the flag is enough to bring the pieces back.
        cell.dirty = true;
    }
}

int StaticBatches::pieceCount() const {
    int count = 0;
    for (const auto& [key, cell] : cells_) count += static_cast<int>(cell.pieces.size());
    return count;
}

} // namespace pr
