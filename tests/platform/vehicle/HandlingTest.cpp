/*
 * Drives template cars on the flat road of HandlingTrack and holds the measured figures between
 * bounds: acceleration, top speed, braking, turning, drifting, kerb hits and steering lock. A
 * track is built anew for each car, and place() hands the car back after 60 settling steps, so a
 * run starts from rest. The tests then set a command, step the simulation and read the car; a
 * command set once serves for the steps that follow. One step is 0.02 s, so step(150) is 3 s of
 * driving.
 */
#include "HandlingTrack.h"

#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace pr::test {
namespace {

// 1 is upright, 0 lies on its side and below 0 is on the roof; a bound of 0.95 allows about 18
// degrees of lean, 0.7 about 45.
float uprightness(const CarController& car) { return car.transform().up().y; }

TEST(Handling, PoliceCarReaches100InAboutSixSeconds) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    const float seconds = HandlingTrack::zeroTo100(t, car);
    EXPECT_GT(seconds, 5.0f);
    // A car that does not reach 100 km/h within 30 s yields infinity, which fails here.
    EXPECT_LT(seconds, 7.0f);
    EXPECT_GT(car.gear(), 1);  // it changed up on the way
}

TEST(Handling, TopSpeedIsCappedPerCar) {
    for (const auto& [name, top] : {std::pair{"car_police", 185.0f}, std::pair{"car_bus", 95.0f}}) {
        HandlingTrack t;
        CarController& car = t.place(name);
        const float reached = HandlingTrack::topSpeed(t, car);
        EXPECT_LE(reached, top + 2) << name;
        EXPECT_GT(reached, top - 15) << name;
    }
}

TEST(Handling, BrakesStopFrom100WithinAShortDistanceAndTheCarStaysStraight) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    const float metres = HandlingTrack::brakingDistance(t, car);
    EXPECT_LT(metres, 50);
    EXPECT_GT(metres, 15);  // tyres have limits
    EXPECT_LT(std::abs(car.transform().position().x), 1.5f);
    EXPECT_NEAR(car.speedKmh(), 0, 1.5f);
}

TEST(Handling, BrakeHeldAtAStandstillReversesAndThrottleDrivesOnAgain) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    car.setCommand({.brake = 1});
    t.step(150);
    EXPECT_TRUE(car.reversing());
    EXPECT_LT(car.forwardSpeed(), -3);
    EXPECT_LE(car.speedKmh(), car.reverseTopSpeed + 2);

    car.setCommand({.throttle = 1});  // brakes the backward roll first, then drives
    t.step(250);
    EXPECT_FALSE(car.reversing());
    EXPECT_GT(car.forwardSpeed(), 3);
}

TEST(Handling, TurnsAJunctionAt40WithoutSpinning) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    const float radius = HandlingTrack::turnRadius(t, car);
    EXPECT_GT(radius, 5);
    EXPECT_LT(radius, 16);  // a city junction
    // Still gripping: the body points along its path.
    const Vec3 v = car.getComponent<Rigidbody>()->velocity();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float slipAngle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), car.transform().forward()), -1.0f, 1.0f)));
    EXPECT_LT(slipAngle, 12);
    EXPECT_GT(uprightness(car), 0.95f);
}

TEST(Handling, HandbrakeLetsTheRearSlideIntoADrift) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    for (int i = 0; i < 400 && car.speedKmh() < 70; ++i) {
        car.setCommand({.throttle = 1});
        t.step();
    }
    car.setCommand({.steer = 0.6f, .throttle = 0.3f, .handbrake = true});
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        t.step();
        const Vec3 v = car.getComponent<Rigidbody>()->velocity();
        // Near standstill the direction of travel says nothing about a slide, so the angle is no
        // longer sampled.
        if (glm::length(v) < 3) break;
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), car.transform().forward()), -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, 20);  // the tail came round
    EXPECT_GT(car.tyreSlip(), 0.0f);
    EXPECT_GT(uprightness(car), 0.9f);
}

TEST(Handling, AKerbHitAtSpeedDoesNotFlipTheCar) {
    for (float angle : {90.0f, 30.0f}) {
        HandlingTrack t;
        // A 15 cm kerb across the road ahead, then a pavement.
        SceneObject* kerb = t.rt.createObject("Kerb");
        kerb->transform().setPosition({0, 0.075f, 40});
        // 90 gives a yaw of 0, a kerb square to the car's path; 30 gives a yaw of 60, a slanting
        // hit that pushes one side first.
        kerb->transform().setEulerAngles({0, 90 - angle, 0});
        kerb->addComponent<BoxCollider>()->size = {60, 0.15f, 6};
        CarController& car = t.place("car_police");
        car.setCommand({.throttle = 1});
        t.step(150);
        car.setCommand({.steer = 0.5f});
        float lowest = 1;
        for (int i = 0; i < 200; ++i) {
            t.step();
            lowest = std::min(lowest, uprightness(car));
        }
        EXPECT_GT(lowest, 0.7f) << angle;
    }
}

TEST(Handling, SteeringLockNarrowsWithSpeed) {
    HandlingTrack t;
    CarController& car = t.place("car_police");
    car.setCommand({.steer = 1});
    t.step(30);
    const float standing = car.wheelFL->steerAngle;
    // Steering is left out of this command so that the run up to 120 km/h goes straight; full lock
    // is asked for again only at speed.
    car.setCommand({.throttle = 1});
    for (int i = 0; i < 1000 && car.speedKmh() < 120; ++i) t.step();
    car.setCommand({.steer = 1, .throttle = 1});
    t.step(30);
    EXPECT_NEAR(standing, car.maxSteerAngle, 0.5f);
    EXPECT_LT(car.wheelFL->steerAngle, standing * 0.5f);
}

} // namespace
} // namespace pr::test
