#pragma once
// A wheel of a car body: a ray cast along the object's down axis finds the
// ground, a spring-damper suspension carries the body, and the tyre pushes
// along and across its rolling direction within its grip. The wheel's
// object sits under the car's Rigidbody; `center` is the top of the
// suspension travel.
#include "platform/core/Component.h"
#include "platform/physics/JointSpring.h"

#include <memory>
#include <optional>

namespace pr {

class BulletWheel;
class Collider;
class Rigidbody;
struct PhysicsInternals;

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;  // suspension load, newtons
    // Friction asked of the tyre as a share of its grip; beyond +-1 it slides.
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    Vec3 center{0};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float mass = 20;
    // Grip along and across the rolling direction, per unit of load.
    float forwardFriction = 1;
    float sidewaysFriction = 1;
    float motorTorque = 0;  // newton metres, positive drives forward
    float brakeTorque = 0;
    float steerAngle = 0;   // degrees about the object's up axis, positive turns right

    float rpm() const;
    bool isGrounded() const;
    std::optional<WheelHit> getGroundHit() const;
    // Pose of the visible wheel: at its suspension travel, steered and spun.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct PhysicsInternals;
    std::unique_ptr<BulletWheel> bullet_;
};

} // namespace pr
