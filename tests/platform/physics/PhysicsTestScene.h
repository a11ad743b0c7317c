/*
 * Lets a test place boxes and balls in a running world, advance it by a number of frames and read
 * contact calls back as text. PhysicsScene owns the Runtime in which the helpers create their
 * objects, and ContactRecorder components append to one log that countLog searches. That log
 * outlives the scene, so tests that count lines must clear it first.
 */
#pragma once
// A runtime on the physics fixtures with helpers to build bodies in code.
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace pr::test {

struct PhysicsScene {
    Runtime rt{PRECINCT_FIXTURES_DIR "/physics"};

    // A frame lasts as long as one fixed step, so step(25) runs 25 physics steps, or half a
    // second.
    void step(int frames = 1) { rt.run(frames, 0.02f); }

    // A box; static when mass is 0.
    SceneObject* box(const std::string& name, Vec3 position, Vec3 size, float mass = 1, SceneObject* parent = nullptr) {
        SceneObject* o = rt.createObject(name, parent);
        // The position is in world space even under a parent.
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->size = size;
        // With mass 0 the collider is static, unless an object above it has a Rigidbody, whose
        // shape it then joins.
        if (mass > 0) o->addComponent<Rigidbody>()->mass = mass;
        return o;
    }
    // The top face lies at -0.5 + 0.5 = 0, so a resting unit box has its centre at y = 0.5.
    SceneObject* floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}, 0); }
    SceneObject* ball(const std::string& name, Vec3 position, float radius, float mass = 1) {
        SceneObject* o = rt.createObject(name);
        o->transform().setPosition(position);
        o->addComponent<SphereCollider>()->radius = radius;
        if (mass > 0) o->addComponent<Rigidbody>()->mass = mass;
        return o;
    }
};

// Writes every contact call it hears into a shared log as "<object>: <event> <other object>".
class ContactRecorder : public Component {
public:
    static inline std::vector<std::string> log;
    // Holds this recorder's own collisions in full, while the log mixes the lines of all recorders
    // in call order.
    std::vector<Collision> collisions;

    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        log.push_back(object().name + ": collision " + c.object->name);
    }
    void onTriggerEnter(Collider& other) override { log.push_back(object().name + ": enter " + other.object().name); }
    void onTriggerExit(Collider& other) override { log.push_back(object().name + ": exit " + other.object().name); }
};

inline int countLog(const std::string& line) {
    int n = 0;
    // Each comparison adds 0 or 1, and only whole lines match.
    for (const std::string& l : ContactRecorder::log) n += l == line;
    return n;
}

} // namespace pr::test
