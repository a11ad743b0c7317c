#pragma once
// Queries and settings of the current runtime's physics world: ray casts,
// sphere overlaps, gravity and the layer collision matrix. Triggers are hit
// unless a query or queriesHitTriggers says otherwise; the default ray cast
// mask skips layer 2 ("Ignore Raycast").
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class Collider;
class Rigidbody;
class SceneObject;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a static collider
    SceneObject* object = nullptr;   // the collider's object
};

struct Physics {
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Read by every world at the start of each step.
    static inline Vec3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;

    // The first collider along the ray; an infinite distance is capped at 100 km.
    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                             std::uint32_t layerMask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = Infinity,
                                             std::uint32_t layerMask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return raycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Colliders touching or inside the sphere.
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    static std::uint32_t getMask(std::initializer_list<std::string_view> layerNames);
};

} // namespace pr
