#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// The hierarchy itself lives in SceneObject; Transform reaches it through
// its owner so that code can walk parents and children from either side.
//
// The world matrix is kept until something changes it: each transform
// remembers the parent and the parent's matrix stamp it was built from, so a
// change anywhere up the chain (a local setter, a reparenting) rebuilds it on
// the next read, and reads of an unchanged chain cost a walk of stamp checks.
#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>

namespace pr {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;
    Transform* child(int index) const;
    int childCount() const;
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool worldPositionStays = true);

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        localChanged_ = true;
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        localChanged_ = true;
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        localChanged_ = true;
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(quatFromEuler(e)); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void setForward(const Vec3& f) { setRotation(lookRotation(f)); }

    Mat4 localMatrix() const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    void lookAt(const Transform& target, const Vec3& up = Vec3(0, 1, 0)) { lookAt(target.position(), up); }

private:
    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    // The cached world matrix and what it was built from.
    mutable Mat4 world_{1.0f};
    mutable std::uint64_t worldStamp_ = 0; // unique per rebuild across all transforms
    mutable const Transform* builtOnParent_ = nullptr;
    mutable std::uint64_t builtOnStamp_ = 0;
    mutable bool localChanged_ = true;
};

} // namespace pr
