#pragma once
// The GPU meshes of primitives and hulls, each built and uploaded once.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace pr {

class MeshCache {
public:
    explicit MeshCache(Renderer& renderer) : renderer_(renderer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Hull points that span no volume are reported once and draw nothing.
    MeshHandle meshFor(const MeshRenderer& renderer);
    // Drops what was remembered about a renderer that stopped drawing.
    void forget(const MeshRenderer& renderer) { byRenderer_.erase(&renderer); }

    static MeshData primitive(PrimitiveType type);

private:
    MeshHandle hull(const std::vector<Vec3>& points, const std::string& owner);

    Renderer& renderer_;
    std::map<PrimitiveType, MeshHandle> primitives_;
    std::map<std::vector<float>, MeshHandle> hulls_;
    // Each hull renderer's points when its mesh was last looked up, so a
    // frame compares them instead of building the key and searching.
    struct KnownHull {
        std::vector<Vec3> points;
        MeshHandle mesh;
    };
    std::unordered_map<const MeshRenderer*, KnownHull> byRenderer_;
};

} // namespace pr
