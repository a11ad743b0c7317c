#pragma once
// The GPU meshes of primitives and hulls, each built and uploaded once.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <map>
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

    static MeshData primitive(PrimitiveType type);

private:
    MeshHandle hull(const std::vector<Vec3>& points, const std::string& owner);

    Renderer& renderer_;
    std::map<PrimitiveType, MeshHandle> primitives_;
    std::map<std::vector<float>, MeshHandle> hulls_;
};

} // namespace pr
