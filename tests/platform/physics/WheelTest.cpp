/*
 * Builds a small car on a flat road and checks the wheels through what the car does: settling,
 * driving, braking, steering and spinning in the air. Each test makes its own car, sets torques
 * and steering on the wheels, steps the scene and then reads the wheel state and the pose of the
 * body. Tests that drive first step the car without torque, so that it is already standing on its
 * suspension when power comes on.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// A 1000 kg car body on four wheels, facing +z.
struct Car : PhysicsScene {
    SceneObject* body;
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

    Car() {
        // One unit thick and centred at -0.5, so the driving surface is at y = 0.
        box("Road", {0, -0.5f, 0}, {400, 1, 400}, 0);
        body = rt.createObject("Car");
        body->transform().setPosition({0, 1, 0});
        // The shell is half a unit high and centred on the body, so its underside is 0.25 below
        // the body's origin.
        box("Shell", {0, 1, 0}, {1.8f, 0.5f, 4}, 0, body);
        // The order of these positions sets the order of the wheel list, and the steering test
        // relies on the first two being the front pair.
        for (Vec3 at : {Vec3(-0.9f, 0, 1.4f), Vec3(0.9f, 0, 1.4f), Vec3(-0.9f, 0, -1.4f), Vec3(0.9f, 0, -1.4f)}) {
            SceneObject* w = rt.createObject("Wheel", body);
            w->transform().setLocalPosition(at);
            auto* wheel = w->addComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.3f;
            wheels.push_back(wheel);
        }
        // The body comes last, when the shell and all four wheels are already below it.
        body->addComponent<Rigidbody>()->mass = 1000;
    }
    Rigidbody& rigidbody() { return *body->getComponent<Rigidbody>(); }
    // Both torques are written together, so a call that brakes also clears the motor torque left
    // by an earlier one.
    void allWheels(float motor, float brake) {
        for (WheelCollider* w : wheels) {
            w->motorTorque = motor;
            w->brakeTorque = brake;
        }
    }
};

TEST(WheelCollider, CarSettlesOnItsSuspension) {
    Car car;
    car.step(150);
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->isGrounded());
        // Each wheel carries a quarter of the weight, 1000 * 9.81 / 4 = 2452.5, and the tolerance
        // leaves room for small differences between axles.
        EXPECT_NEAR(w->getGroundHit()->force, 1000 * 9.81f / 4, 150);
        EXPECT_EQ(w->getGroundHit()->collider->object().name, "Road");
        Vec3 position;
        Quat rotation;
        w->getWorldPose(position, rotation);
        // The wheel's centre must sit one radius, 0.35, above the road.
        EXPECT_NEAR(position.y, 0.35f, 0.02f);  // the visible wheel touches the ground
    }
    EXPECT_LT(glm::length(car.rigidbody().velocity()), 0.05f);
    // The shell never touches: the suspension carries it.
    EXPECT_GT(car.body->transform().position().y - 0.25f, 0.1f);
}

TEST(WheelCollider, DrivesForwardUnderMotorTorqueAndStopsUnderBrakes) {
    Car car;
    car.step(50);
    car.allWheels(400, 0);
    car.step(150);
    const Vec3 v = car.rigidbody().velocity();
    EXPECT_GT(v.z, 5);
    // With no steering the car must keep straight, so hardly any sideways speed may build up.
    EXPECT_LT(std::abs(v.x), 0.1f);
    EXPECT_GT(car.body->transform().position().z, 5);
    EXPECT_GT(car.wheels[0]->rpm(), 100);

    car.allWheels(0, 3000);
    car.step(150);
    EXPECT_LT(glm::length(car.rigidbody().velocity()), 0.1f);
    EXPECT_NEAR(car.wheels[0]->rpm(), 0, 5);
}

TEST(WheelCollider, SteeringTurnsTheCar) {
    for (float steer : {20.0f, -20.0f}) {
        Car car;
        car.step(50);
        car.allWheels(300, 0);
        car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = steer;
        car.step(200);
        const Vec3 heading = car.body->transform().forward();
        // Positive steer turns right (towards +x), negative left.
        EXPECT_GT(heading.x * std::copysign(1.0f, steer), 0.2f) << steer;
        EXPECT_GT(car.body->transform().position().x * steer, 0) << steer;
        EXPECT_GT(car.body->transform().up().y, 0.95f);  // still on its wheels
    }
}

TEST(WheelCollider, AirborneWheelSpinsUnderTorqueAndIsNotGrounded) {
    Car car;
    // From this height ten steps are too few to reach the road, so no wheel can have contact.
    car.body->transform().setPosition({0, 20, 0});
    car.allWheels(100, 0);
    car.step(10);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        // Without contact the hit is empty, so callers must test it before reading the force or
        // collider.
        EXPECT_FALSE(w->getGroundHit());
        EXPECT_GT(w->rpm(), 10);
    }
}

} // namespace
} // namespace pr::test
