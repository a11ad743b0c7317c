/*
 * Ties a PropertyPath to a live object or component and moves its value as floats. bind or
 * onComponent sets the targets; get and set then check alive and copy the path's channels through
 * a full-width buffer, which getAll and setAll exchange with the transform, the active flag or the
 * component's field.
 */
#include "platform/anim/BoundProperty.h"

#include "platform/core/SceneObject.h"

namespace pr {

// A missing child leaves out untouched. A missing component leaves it with path and object but no
// component, so it is not alive.
std::string BoundProperty::bind(SceneObject& root, std::string_view childPath, const PropertyPath& path, BoundProperty& out) {
    SceneObject* target = childPath.empty() ? &root : root.find(childPath);
    if (!target) return "no child \"" + std::string(childPath) + "\" below \"" + root.name + "\"";
    out = BoundProperty{};
    out.path_ = path;
    out.object_ = target;
    if (path.kind == PropertyPath::Kind::Field) {
        Component* c = findComponent(*target, *path.type);
        if (!c) return "\"" + target->name + "\" has no " + path.type->name + " component";
        out.component_ = c;
    }
    return "";
}

BoundProperty BoundProperty::onComponent(Component& component, const PropertyPath& path) {
    BoundProperty out;
    out.path_ = path;
    // Needed for a Field as well, because getAll and setAll fetch the object's transform before
    // they look at the kind.
    out.object_ = &component.object();
    out.component_ = &component;
    return out;
}

// Climbs the base chain of each component in turn and compares types by address, so each type must
// have a single TypeInfo.
Component* BoundProperty::findComponent(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        for (const TypeInfo* t = &c->typeInfo(); t; t = t->base)
            if (t == &type) return c.get();
    return nullptr;
}

bool BoundProperty::alive() const {
    return path_.kind == PropertyPath::Kind::Field ? component_.get() != nullptr : object_.get() != nullptr;
}

int BoundProperty::fullChannels() const {
    switch (path_.kind) {
    case PropertyPath::Kind::Active: return 1;
    case PropertyPath::Kind::Field: return path_.field->channels;
    default: return 3;
    }
}

void BoundProperty::getAll(float* out) const {
    const Transform& t = object_->transform();
    switch (path_.kind) {
    case PropertyPath::Kind::LocalPosition: FloatChannels<Vec3>::get(t.localPosition(), out); break;
    case PropertyPath::Kind::LocalEulerAngles: FloatChannels<Vec3>::get(t.localEulerAngles(), out); break;
    case PropertyPath::Kind::LocalScale: FloatChannels<Vec3>::get(t.localScale(), out); break;
    case PropertyPath::Kind::Active: out[0] = object_->activeSelf() ? 1.0f : 0.0f; break;
    case PropertyPath::Kind::Field: path_.field->getFloats(*component_.get(), out); break;
    }
}

void BoundProperty::setAll(const float* in) {
    Transform& t = object_->transform();
    switch (path_.kind) {
    case PropertyPath::Kind::LocalPosition: t.setLocalPosition(Vec3(in[0], in[1], in[2])); break;
    case PropertyPath::Kind::LocalEulerAngles: t.setLocalEulerAngles(Vec3(in[0], in[1], in[2])); break;
    case PropertyPath::Kind::LocalScale: t.setLocalScale(Vec3(in[0], in[1], in[2])); break;
    // Values from 0.5 up mean active, so a rise from 0 to 1 switches at the halfway value.
    case PropertyPath::Kind::Active:
        // Only a change reaches setActive: it runs enable and disable hooks.
        if ((in[0] >= 0.5f) != object_->activeSelf()) object_->setActive(in[0] >= 0.5f);
        break;
    case PropertyPath::Kind::Field: path_.field->setFloats(*component_.get(), in); break;
    }
}

// A dead target leaves out as it was, so callers should give it a value first.
void BoundProperty::get(float* out) const {
    if (!alive()) return;
    float all[kMaxChannels] = {};
    getAll(all);
    for (int i = 0; i < path_.channelCount; ++i) out[i] = all[path_.firstChannel + i];
}

void BoundProperty::set(const float* in) {
    if (!alive()) return;
    float all[kMaxChannels] = {};
    // A partial write must start from the current value: writing 5 to channel 1 of position (1, 2,
    // 3) gives (1, 5, 3), where a zeroed buffer would give (0, 5, 0). A full write needs no read.
    if (path_.channelCount < fullChannels()) getAll(all);
    for (int i = 0; i < path_.channelCount; ++i) all[path_.firstChannel + i] = in[i];
    setAll(all);
}

} // namespace pr
