/*
 * Turns local poses into world poses and back by walking the owner's chain of parents. Points go
 * through a cached world matrix, which localToWorld() renews from the root down when a stamp shows
 * a change; rotation and scale are multiplied up the chain without it. World setters convert the
 * value into the parent's space and end in the local setters, which mark the cache as outdated.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pr {

Transform* Transform::parent() const { return owner_.parent() ? &owner_.parent()->transform() : nullptr; }
Transform* Transform::child(int index) const {
    SceneObject* c = owner_.child(index);
    return c ? &c->transform() : nullptr;
}
int Transform::childCount() const { return owner_.childCount(); }
Transform* Transform::find(std::string_view path) const {
    SceneObject* o = owner_.find(path);
    return o ? &o->transform() : nullptr;
}
void Transform::setParent(Transform* p, bool worldPositionStays) {
    owner_.setParent(p ? &p->object() : nullptr, worldPositionStays);
}

Mat4 Transform::localMatrix() const {
    // Applied right to left: scale, then rotation, then translation. Another order would let the
    // scale stretch the position or shear the rotated axes.
    return glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
}

const Mat4& Transform::localToWorld() const {
    static std::uint64_t lastStamp = 0;
    const Transform* p = parent();
    // Must come before the parent's stamp is read, since this call may rebuild the parent and
    // renew that stamp.
    const Mat4* parentWorld = p ? &p->localToWorld() : nullptr;
    const std::uint64_t parentStamp = p ? p->worldStamp_ : 0;
    // If this was built on parent stamp 7 and the parent has since been rebuilt as 9, the mismatch
    // forces a rebuild here, which in turn gives this transform a new stamp for its children to
    // notice.
    if (localChanged_ || p != builtOnParent_ || parentStamp != builtOnStamp_) {
        world_ = parentWorld ? *parentWorld * localMatrix() : localMatrix();
        // Counting starts at 1, so 0 is left to mean "no parent".
        worldStamp_ = ++lastStamp;
        builtOnParent_ = p;
        builtOnStamp_ = parentStamp;
        localChanged_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    // Column 3 of the matrix holds the translation; a root needs no matrix.
    return p ? Vec3(localToWorld()[3]) : localPosition_;
}

void Transform::setPosition(const Vec3& pos) {
    const Transform* p = parent();
    // With an unrotated, unscaled parent at (10,0,0), a world position of (12,0,0) is stored as
    // (2,0,0).
    setLocalPosition(p ? p->inverseTransformPoint(pos) : pos);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    const Transform* p = parent();
    // Solves world = parent * local for local, so the inverse has to stand on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A product per component that ignores rotation, so it is only approximate below a rotated
    // parent with uneven scale.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& pt) const { return Vec3(localToWorld() * Vec4(pt, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& pt) const { return Vec3(worldToLocal() * Vec4(pt, 1)); }

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& euler, Space space) {
    const Quat q = quatFromEuler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    // An axis of almost no length can't be normalized, so the call does nothing.
    if (glm::length(axis) < kVectorEpsilon) return;
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (glm::length(axis) < kVectorEpsilon) return;
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point: 90 degrees about y takes an offset of (1,0,0) to (0,0,-1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < kVectorEpsilon) return;
    setRotation(lookRotation(dir, up));
}

} // namespace pr
