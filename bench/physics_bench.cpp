// Per-step cost of 200 dynamic boxes dropped on a floor with 50 ray casts
// per step, through our components (runtime frame, Rigidbody, BoxCollider,
// Physics::raycast) and on bare Bullet with the same bodies and rays. Both
// run interleaved over the same 150 steps of falling, landing and settling.
#include "JsonLine.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The boxes and rays are shared by both scenes, so a change here alters both workloads alike. At
// 0.02 s a step, 150 steps simulate 3 s.
constexpr int kBoxes = 200;
constexpr int kRays = 50;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;

// The index splits into column, row and layer. Box 137 gets x = 7 * 1.5 - 7 = 3.5, y = 1 + 1.2 =
// 2.2 and z = 3 * 1.5 - 7 + 0.3 = -2.2, just above box 37 and 0.3 off it.
pr::Vec3 boxPosition(int i) {
    // Columns of 2 on a 10 x 10 grid, staggered so they tumble.
    return {static_cast<float>(i % 10) * 1.5f - 7, 1.0f + static_cast<float>(i / 100) * 1.2f, static_cast<float>((i / 10) % 10) * 1.5f - 7 + 0.3f * static_cast<float>(i / 100)};
}

// Ray 4 of step 5 starts at x = 33 % 20 - 10 = 3, z = 17 - 10 = 7. The pattern repeats after 20
// rays, and each step shifts it by one unit on both axes, wrapping at 20.
pr::Vec3 rayOrigin(int step, int i) { return {static_cast<float>((i * 7 + step) % 20) - 10, 10, static_cast<float>((i * 3 + step) % 20) - 10}; }

struct OurScene {
    pr::Runtime rt;
    OurScene() {
        pr::SceneObject* floor = rt.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<pr::BoxCollider>()->size = {100, 1, 100};
        for (int i = 0; i < kBoxes; ++i) {
            pr::SceneObject* o = rt.createObject("Box");
            o->transform().setPosition(boxPosition(i));
            o->addComponent<pr::BoxCollider>();
            o->addComponent<pr::Rigidbody>();
        }
    }
    // Takes the step number only to place the rays. They are cast after the frame, so they meet
    // the bodies where this step left them.
    int step(int n) {
        rt.frame(kStep);
        int hits = 0;
        for (int i = 0; i < kRays; ++i) hits += pr::Physics::raycast(rayOrigin(n, i), {0, -1, 0}, 20).has_value();
        return hits;
    }
};

// The world takes pointers to the four members above it, and members are constructed in
// declaration order, so they must stay declared before it.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    // Bodies sit behind pointers because the world keeps their raw addresses, which must not move
    // when the vector grows.
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        add(0, floorShape, {0, -0.5f, 0});
        for (int i = 0; i < kBoxes; ++i) add(1, boxShape, boxPosition(i));
    }
    // Mass 0 makes a static body in Bullet, which needs no inertia; the floor uses this.
    void add(float mass, btCollisionShape& shape, pr::Vec3 p) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &shape, inertia));
        // With no motion state the pose is set on the body itself, and before addRigidBody, which
        // computes the broadphase bounds from it.
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addRigidBody(bodies.back().get());
    }
    int step(int n) {
        // Zero substeps makes Bullet advance once by exactly kStep, with no accumulator or
        // interpolation.
        world.stepSimulation(kStep, 0, kStep);
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const pr::Vec3 o = rayOrigin(n, i);
            // From y = 10 the ray ends at y = -10, well below the floor's top at 0.
            const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 20, o.z);
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            world.rayTest(from, to, closest);
            hits += closest.hasHit();
        }
        return hits;
    }
};

template <class F>
double secondsOf(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PhysicsStepVersusBareBullet(benchmark::State& state) {
    double ours = 0, bare = 0;
    long steps = 0, ourHits = 0, bareHits = 0;
    for (auto _ : state) {
        // Both scenes start anew each iteration, and building them stays outside the timed calls.
        OurScene our;
        BareScene plain;
        double iteration = 0;
        for (int n = 0; n < kSteps; ++n) {
            const double a = secondsOf([&] { ourHits += our.step(n); });
            const double b = secondsOf([&] { bareHits += plain.step(n); });
            ours += a;
            bare += b;
            iteration += a;
        }
        steps += kSteps;
        // Only the component time is handed over as the iteration's time; the bare cost appears
        // just in the counters.
        state.SetIterationTime(iteration);
    }
    state.counters["components_ns_per_step"] = ours / static_cast<double>(steps) * 1e9;
    state.counters["bare_bullet_ns_per_step"] = bare / static_cast<double>(steps) * 1e9;
    state.counters["ratio"] = ours / bare;
    // The two hit counters should agree closely, otherwise the scenes did not do the same work.
    state.counters["ray_hits_per_step"] = static_cast<double>(ourHits) / static_cast<double>(steps);
    state.counters["bare_ray_hits_per_step"] = static_cast<double>(bareHits) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStepVersusBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

PRECINCT_BENCH_MAIN();
