/*
 * Draws one model by itself into an image, apart from the scene's own lights and cameras. It first
 * lists the model's parts in the model's own axes, then measures their points as the camera would
 * see them, and fits an orthographic view around the result. The backend must be attached, and a
 * model with nothing to draw or measure gives no picture.
 */
#include "platform/render/ModelPicture.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>
#include <map>

namespace pr {
namespace {

// Starts inside out, so the first point sets both corners and a box without points can be told
// apart. A single point counts as not empty.
struct Bounds {
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    void add(Vec3 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bool empty() const { return low.x > high.x; }
};

// The points of a renderer's mesh in its own units, which bound what it draws.
const std::vector<Vec3>& pointsOf(const MeshRenderer& r, std::map<PrimitiveType, std::vector<Vec3>>& cache) {
    // Hull points belong to one renderer, so they bypass the cache, which is keyed by type alone.
    // Cached references stay valid as the map grows.
    if (r.mesh == PrimitiveType::Hull) return r.hullPoints;
    auto it = cache.find(r.mesh);
    if (it == cache.end()) it = cache.emplace(r.mesh, MeshCache::primitive(r.mesh).positions).first;
    return it->second;
}

// A sun over the camera's shoulder and a bright sky, without fog or shadows.
Environment studioLight(Vec3 viewDirection) {
    Environment e;
    e.sun.direction = glm::normalize(viewDirection + Vec3(0.3f, -0.9f, 0.4f));
    e.sun.color = {1.0f, 0.97f, 0.92f};
    e.sun.intensity = 1.25f;
    e.sun.shadows = false;
    e.ambient.skyColor = {0.85f, 0.9f, 1.0f};
    e.ambient.groundColor = {0.45f, 0.42f, 0.4f};
    e.ambient.intensity = 0.75f;
    e.fog.enabled = false;
    return e;
}

} // namespace

std::optional<Image> RenderSystem::renderPicture(const SceneObject& model, const PictureShot& shot) {
    if (!renderer_ || !meshes_) return std::nullopt;
    // Takes out the model's own placement, turn and scale, so the picture doesn't depend on where
    // it stands. Children keep their offsets from it.
    const Mat4 toModel = glm::inverse(model.transform().localToWorld());
    const std::shared_ptr<const MaterialAsset> skin =
        shot.material.empty() ? nullptr : materials_.get(shot.material);

    DrawList list;
    list.environment = studioLight(glm::normalize(shot.viewDirection));
    std::map<PrimitiveType, std::vector<Vec3>> primitivePoints;
    std::vector<std::pair<const MeshRenderer*, Mat4>> parts;
    for (const MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>(true)) {
        const Mat4 local = toModel * r->transform().localToWorld();
        const MeshHandle mesh = meshes_->meshFor(*r);
        // A shared material needs one item per mesh; otherwise the mesh is listed once for each of
        // its own materials. Without a skin the own materials are used.
        if (skin) list.items.push_back({mesh, local, skin->toMaterial(), false, false});
        else
            for (const MaterialAsset* material : r->drawnMaterials())
                list.items.push_back({mesh, local, material->toMaterial(), false, false});
        parts.emplace_back(r, local);
    }
    if (list.items.empty()) return std::nullopt;

    // Framed in the camera's own axes, orthographic, so the model fills the
    // picture whatever its size.
    const Vec3 forward = glm::normalize(shot.viewDirection);
    // The direction must not be zero or run straight up or down, as the up vector would then give
    // no sideways axis.
    const Mat4 look = glm::lookAtLH(Vec3(0.0f), forward, Vec3(0.0f, 1.0f, 0.0f));
    Bounds inView;
    for (const auto& [r, local] : parts)
        for (const Vec3& p : pointsOf(*r, primitivePoints)) inView.add(Vec3(look * local * Vec4(p, 1.0f)));
    if (inView.empty()) return std::nullopt;

    const float aspect = static_cast<float>(shot.size.x) / static_cast<float>(std::max(shot.size.y, 1));
    const Vec3 centre = (inView.low + inView.high) * 0.5f;
    // The margin comes off both sides, so it must stay below 0.5. At 0.06, a half extent of 0.88
    // grows to 1.0.
    Vec2 half = Vec2(inView.high - inView.low) * 0.5f / (1.0f - 2.0f * shot.margin);
    // A flat or single-point model would otherwise lead to a division by zero below.
    half = glm::max(half, Vec2(1e-4f));
    // Widens the shorter side to the picture's shape, so nothing is cut or stretched. At 256 by
    // 160 the aspect is 1.6, and halves of 1 and 1 become 1.6 and 1.
    if (half.x / half.y < aspect) half.x = half.y * aspect;
    else half.y = half.x / aspect;
    const float depth = inView.high.z - inView.low.z + 1.0f;

    CameraView view;
    // Centres the model and puts its nearest point 0.5 in front of the near plane. The extra 1 in
    // the depth leaves the same gap at the far end.
    view.view = glm::translate(Mat4(1.0f), Vec3(-centre.x, -centre.y, -(inView.low.z - 0.5f))) * look;
    view.projection = glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, 0.0f, depth);
    view.clear = ClearMode::SolidColor;
    view.clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
    return renderer_->drawPicture(view, list, shot.size);
}

} // namespace pr
