#pragma once
// Draws a primitive mesh (or the convex hull of listed points) at its
// object's transform with one or more material assets. Each material draws
// the mesh once, in order, so a second transparent one lays a sheen over the
// first. Game code that changes a material through material() gets a copy
// of its own; the shared asset stays as loaded.
#include "platform/core/Component.h"
#include "platform/render/MaterialAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace pr {

// Primitives are centred on their object: a 1-unit box, a 0.5-radius sphere,
// cylinders and capsules 2 high, a 10x10 plane facing up, a cone 1 high.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Cone, Hull };

class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    std::vector<Vec3> hullPoints; // for mesh "hull", in the object's own units
    std::vector<std::string> materials{"materials/default"};
    bool castShadows = true;
    bool receiveShadows = true;
    // Promises the object will not move, scale or change material after load,
    // so the renderer may merge it with other static renderers of the same
    // material and cull the merged pieces by their bounds.
    bool isStatic = false;

    // The first material as loaded (shared by every renderer that names it).
    const MaterialAsset& sharedMaterial() const;
    // The first material, copied for this renderer the first time it is asked for.
    MaterialAsset& material();
    // Replaces the material list (and drops the own copy).
    void setMaterials(std::vector<std::string> paths);

    // Properties of the first material: the own copy when there is one.
    void setColor(std::string_view name, Color color) { material().setColor(name, color); }
    Color getColor(std::string_view name) const { return current().getColor(name); }
    void setFloat(std::string_view name, float value) { material().setFloat(name, value); }
    float getFloat(std::string_view name) const { return current().getFloat(name); }

    // What each material draws with, in order.
    std::vector<const MaterialAsset*> drawnMaterials() const;

    void onEnable() override;
    void onDisable() override;

private:
    const MaterialAsset& current() const { return own_ ? *own_ : sharedMaterial(); }
    void resolve() const;

    mutable std::vector<std::shared_ptr<const MaterialAsset>> shared_;
    mutable std::vector<std::string> resolvedPaths_;
    std::unique_ptr<MaterialAsset> own_;
};

} // namespace pr

PR_ENUM(pr::PrimitiveType, "box", "sphere", "cylinder", "capsule", "plane", "cone", "hull");
