/*
 * Runs a particle emitter on the CPU, from birth to the batch handed to the renderer. Being
 * enabled registers it with the render system, whose steps age and move the live particles, drop
 * the expired ones and then emit new ones while a cycle runs. Stopping ends the emission alone, so
 * the particles already out still move and fade. Emission by stream, burst or direct call goes
 * through one capped loop.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace pr {

PR_COMPONENT(ParticleSystem) {
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("rate", &ParticleSystem::rate);
    t.field("burstCount", &ParticleSystem::burstCount);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("spreadAngle", &ParticleSystem::spreadAngle);
    t.field("emitRadius", &ParticleSystem::emitRadius);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("sizeOverLife", &ParticleSystem::sizeOverLife);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("drag", &ParticleSystem::drag);
    t.field("variation", &ParticleSystem::variation);
    t.field("spin", &ParticleSystem::spin);
    t.field("shape", &ParticleSystem::shape);
    t.field("blend", &ParticleSystem::blend);
    // These wrappers take no argument, so they act on the systems below this object too.
    t.method("Play", &ParticleSystem::Play);
    t.method("Stop", &ParticleSystem::Stop);
}

namespace {

constexpr float kGravity = 9.81f;

// A random unit direction within `halfAngle` degrees of +z, spread evenly over the cap.
Vec3 directionInCone(float halfAngle) {
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly,
    // where a uniform angle would crowd the axis. At 25 degrees z runs from about 0.906 to 1, at
    // 180 from -1 to 1.
    const float cosMax = std::cos(glm::radians(std::clamp(halfAngle, 0.0f, 180.0f)));
    const float z = Random::range(cosMax, 1.0f);
    const float angle = Random::range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec4 toVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

template <class F>
void ParticleSystem::forEachInHierarchy(bool withChildren, F&& f) {
    // Without children, other particle systems on the same object are left out as well.
    if (!withChildren) {
        f(*this);
        return;
    }
    object().forEachInHierarchy(
        [&](SceneObject& o) {
            for (ParticleSystem* ps : o.getComponents<ParticleSystem>()) f(*ps);
        },
        false);
}

void ParticleSystem::play(bool withChildren) {
    forEachInHierarchy(withChildren, [](ParticleSystem& ps) {
        // Playing a system that already runs neither restarts its cycle nor repeats the burst.
        if (!ps.playing_) ps.startCycle();
        ps.playing_ = true;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEachInHierarchy(withChildren, [](ParticleSystem& ps) { ps.playing_ = false; });
}

void ParticleSystem::clear(bool withChildren) {
    forEachInHierarchy(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::startCycle() {
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(burstCount);
}

void ParticleSystem::emit(int count) {
    // Particles over the cap are dropped, not saved for later. A negative count emits nothing.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    const Transform& tf = transform();
    // Drawn anew at each use, so speed, lifetime and size vary independently. A variation of 0.2
    // gives factors from 0.8 to 1.2.
    auto jitter = [&] { return 1.0f + Random::range(-variation, variation); };
    Live p{};
    p.position = tf.position() + (emitRadius > 0 ? Random::insideUnitSphere() * emitRadius : Vec3(0.0f));
    p.velocity = tf.rotation() * directionInCone(spreadAngle) * startSpeed * jitter();
    // The floor keeps the division by lifetime in appendBatch away from zero.
    p.lifetime = std::max(lifetime * jitter(), 1e-3f);
    p.size = startSize * jitter();
    p.rotation = Random::range(0.0f, 360.0f);
    p.spin = Random::value() < 0.5f ? -spin : spin;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const Vec3 fall(0.0f, -kGravity * gravity, 0.0f);
    // Clamped so that a long step stops a particle instead of reversing it. Drag 2 over 0.1
    // seconds keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Done before emitting, so the dead make room under the cap. New particles first move in the
    // next step.
    std::erase_if(particles_, [](const Live& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    cycleTime_ += dt;
    // Carries the fraction of a particle between steps, so low rates still emit. At rate 10 and
    // steps of 0.016 each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    if (cycleTime_ < duration) return;
    if (looping)
        startCycle();
    else
        playing_ = false;
}

void ParticleSystem::appendBatch(std::vector<ParticleBatch>& out, TextureHandle sprite) const {
    if (particles_.empty()) return;
    ParticleBatch batch;
    batch.blend = blend;
    batch.sprite = sprite;
    batch.particles.reserve(particles_.size());
    const glm::vec4 from = toVec4(startColor), to = toVec4(endColor);
    for (const Live& p : particles_) {
        // Stays below 1 after a step, as expired particles are gone by then. Halfway through, a
        // sizeOverLife of 0.5 gives 0.75 of the start size.
        const float t = p.age / p.lifetime;
        batch.particles.push_back({p.position, p.size * glm::mix(1.0f, sizeOverLife, t), p.rotation, glm::mix(from, to, t)});
    }
    out.push_back(std::move(batch));
}

void ParticleSystem::onEnable() {
    RenderSystem::of(*Runtime::current()).add(this);
    // Starts this system alone; those below follow their own playOnAwake when they are enabled.
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    RenderSystem::of(*Runtime::current()).remove(this);
    // Lets the next enabling begin a fresh cycle, burst included.
    playing_ = false;
    particles_.clear();
}

} // namespace pr
