#pragma once
// A car from its template on an endless flat road, stepped at the physics
// rate, with the handling figures measured the same way for every car (the
// tests and the vehicle benchmark share it).
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pr::test {

struct HandlingTrack {
    static constexpr float kStep = 0.02f;
    Runtime rt{PRECINCT_CONTENT_DIR};
    InputState input;

    HandlingTrack() {
        Input::use(&input);
        SceneObject* road = rt.createObject("Road");
        road->transform().setPosition({0, -0.5f, 0});
        road->addComponent<BoxCollider>()->size = {12000, 1, 12000};
    }
    ~HandlingTrack() { Input::use(nullptr); }

    // The car stands still on its wheels, facing +z, its commands taken from setCommand.
    CarController& place(const std::string& templateName, Vec3 at = {0, 0.05f, 0}, float yaw = 0) {
        SceneObject* car = rt.instantiate(templateName);
        if (!car) throw std::runtime_error("no car template " + templateName);
        car->transform().setPosition(at);
        car->transform().setEulerAngles({0, yaw, 0});
        CarController* c = car->getComponent<CarController>();
        // Commands come from the measurement, not from the car's own AI driver.
        if (Component* ai = car->getComponent<AIDriver>()) ai->setEnabled(false);
        c->driver = CarDriver::AI;
        c->setCommand({});
        step(60);
        return *c;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.beginFrame(kStep);
            rt.frame(kStep);
        }
    }

    // Seconds of full throttle from a standstill to 100 km/h; infinity when not within 30 s.
    static float zeroTo100(HandlingTrack& t, CarController& car) {
        car.setCommand({.throttle = 1});
        for (int i = 1; i <= 1500; ++i) {
            t.step();
            if (car.speedKmh() >= 100) return i * kStep;
        }
        return INFINITY;
    }

    // The highest speed in 40 s of full throttle, km/h.
    static float topSpeed(HandlingTrack& t, CarController& car) {
        car.setCommand({.throttle = 1});
        float best = 0;
        for (int i = 0; i < 2000; ++i) {
            t.step();
            best = std::max(best, car.speedKmh());
        }
        return best;
    }

    // Metres from 100 km/h (or the car's best below it) to a standstill under full brakes.
    static float brakingDistance(HandlingTrack& t, CarController& car) {
        car.setCommand({.throttle = 1});
        for (int i = 0; i < 1500 && car.speedKmh() < 100; ++i) t.step();
        const Vec3 from = car.transform().position();
        car.setCommand({.brake = 1});
        for (int i = 0; i < 1500 && car.forwardSpeed() > 0.3f; ++i) t.step();
        return glm::distance(from, car.transform().position());
    }

    // Radius of the circle driven at 40 km/h on full lock, metres (speed over yaw rate).
    static float turnRadius(HandlingTrack& t, CarController& car) {
        for (int i = 0; i < 900; ++i) {
            const float gap = 40 - car.speedKmh();
            car.setCommand({.steer = 1, .throttle = std::clamp(gap / 5, 0.0f, 1.0f), .brake = std::clamp(-gap / 5, 0.0f, 1.0f)});
            t.step();
        }
        const Rigidbody& body = *car.getComponent<Rigidbody>();
        const float yawRate = std::abs(body.angularVelocity().y);
        return yawRate > 1e-3f ? glm::length(body.velocity()) / yawRate : INFINITY;
    }
};

} // namespace pr::test
