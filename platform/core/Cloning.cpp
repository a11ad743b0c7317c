/*
 * Copies an object hierarchy in two passes that share one CloneMap. The first builds objects and
 * components depth first and records each source beside its copy. The second copies the registered
 * fields through the finished map, so a field may refer to something that was built after its own
 * owner.
 */
#include "platform/core/Cloning.h"

#include "platform/core/SceneObject.h"

namespace pr {

namespace {

// Builds the copies and records every source-to-copy pair; fields come later
// so that references anywhere in the hierarchy can be remapped.
std::unique_ptr<SceneObject> copyStructure(const SceneObject& src, CloneMap& map,
                                           std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = std::make_unique<SceneObject>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->setActive(src.activeSelf());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    map.add(&src, dst.get());
    for (const auto& c : src.components()) {
        Component* copy = dst->addComponent(c->typeInfo());
        // A component that could not be added leaves no pair and no map entry, so the second pass
        // skips its fields and the rest of the hierarchy is still copied.
        if (!copy) continue;
        copy->setEnabled(c->enabled());
        map.add(c.get(), copy);
        pairs.emplace_back(c.get(), copy);
    }
    for (const auto& child : src.children()) dst->appendChild(copyStructure(*child, map, pairs));
    return dst;
}

} // namespace

std::unique_ptr<SceneObject> cloneHierarchy(const SceneObject& original) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<SceneObject> copy = copyStructure(original, map, pairs);
    for (const auto& pair : pairs)
        pair.first->typeInfo().forEachField([&](const FieldInfo& f) { f.copy(*pair.second, *pair.first, map); });
    return copy;
}

} // namespace pr
