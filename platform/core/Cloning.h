#pragma once
// Deep copy of an object hierarchy with its components' registered fields.
// References into the copied hierarchy are pointed at the copies.
#include <memory>

namespace pr {

class SceneObject;

std::unique_ptr<SceneObject> cloneHierarchy(const SceneObject& original);

} // namespace pr
