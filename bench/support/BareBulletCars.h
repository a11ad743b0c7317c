#pragma once
// The floor of the driving figures: bare Bullet stepping boxes of a car's
// mass on four ray-cast springs each, on a flat ground, with no runtime
// around them. Programs that use it include Bullet's headers and link it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

class BareBulletCars {
public:
    explicit BareBulletCars(int count) {
        world.addRigidBody(&ground);
        btVector3 inertia;
        carShape.calculateLocalInertia(kMass, inertia);
        for (int i = 0; i < count; ++i) {
            const btVector3 at(20.0f * static_cast<float>(i % 10), 0.7f, 20.0f * static_cast<float>(i / 10));
            motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
            cars.push_back(std::make_unique<btRigidBody>(kMass, motions.back().get(), &carShape, inertia));
            cars.back()->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(cars.back().get());
        }
    }
    ~BareBulletCars() {
        for (auto& c : cars) world.removeRigidBody(c.get());
        world.removeRigidBody(&ground);
    }
    BareBulletCars(const BareBulletCars&) = delete;
    BareBulletCars& operator=(const BareBulletCars&) = delete;

    int count() const { return static_cast<int>(cars.size()); }

    // One 0.02 s step: each car's four wheel rays push it up and on.
    void step() {
        for (auto& car : cars) {
            const btTransform& pose = car->getWorldTransform();
            for (const btVector3 corner : {btVector3(-0.8f, 0, 1.35f), btVector3(0.8f, 0, 1.35f),
                                           btVector3(-0.8f, 0, -1.35f), btVector3(0.8f, 0, -1.35f)}) {
                const btVector3 from = pose * corner;
                const btVector3 to = from - btVector3(0, 0.9f, 0);
                btCollisionWorld::ClosestRayResultCallback hit(from, to);
                world.rayTest(from, to, hit);
                if (hit.hasHit()) car->applyForce(btVector3(0, kMass * 9.81f / 4 * 1.05f, 0) + btVector3(0, 0, 900), corner);
            }
        }
        world.stepSimulation(0.02f, 0);
    }

private:
    static constexpr float kMass = 1400;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(3000, 0.5f, 3000)};
    btBoxShape carShape{btVector3(0.9f, 0.35f, 2.25f)};
    btDefaultMotionState groundMotion{btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0))};
    btRigidBody ground{0, &groundMotion, &groundShape};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> cars;
};

} // namespace bench
