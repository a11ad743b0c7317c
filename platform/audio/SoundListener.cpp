/*
 * Computes the gain, pan and pitch with which a source reaches the listener, and tracks which
 * listener is in use. Enabling a listener makes it the active one, and its lateUpdate() then
 * publishes its pose for current() to return. Until that first update, current() still returns the
 * pose stored before.
 */
#include "platform/audio/SoundListener.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(SoundListener) {}

namespace {
constexpr float kSpeedOfSound = 343;
// Fully to one side still leaks a little into the other ear.
constexpr float kPanWidth = 0.8f;
// The last quarter of the range fades to silence instead of cutting off.
constexpr float kFadeShare = 0.25f;
SoundListener* active = nullptr;
ListenerPose activePose;
} // namespace

SpatialMix spatialise(const ListenerPose& ears, const Vec3& source, const Vec3& sourceVelocity, float minDistance,
                      float maxDistance) {
    SpatialMix mix;
    const Vec3 offset = source - ears.position;
    const float distance = glm::length(offset);
    const float near = std::max(minDistance, 0.01f);
    const float far = std::max(maxDistance, near);
    // Inverse distance: with a minimum of 2, a source 8 away has gain 0.25.
    mix.gain = near / std::max(distance, near);
    // With a maximum of 40 the fade runs from 30 to 40, so at 35 this factor is 0.5.
    mix.gain *= std::clamp((far - distance) / (far * kFadeShare), 0.0f, 1.0f);
    // Too close to have a direction; leaving here avoids dividing by zero and keeps pan and pitch
    // neutral.
    if (distance < 1e-3f) return mix;
    const Vec3 towards = offset / distance;  // from the listener to the source
    mix.pan = std::clamp(glm::dot(towards, ears.right), -1.0f, 1.0f) * kPanWidth;
    const float listenerClosing = glm::dot(ears.velocity, towards);
    const float sourceReceding = glm::dot(sourceVelocity, towards);
    // A listener approaching a still source at 34.3 m/s hears 377.3 / 343 = 1.1 times the pitch.
    // The lower bound on the divisor keeps it positive when a source approaches at the speed of
    // sound or faster.
    mix.pitch = std::clamp((kSpeedOfSound + listenerClosing) / std::max(kSpeedOfSound + sourceReceding, 1.0f), 0.5f, 2.0f);
    return mix;
}

const ListenerPose* SoundListener::current() { return active ? &activePose : nullptr; }

void SoundListener::onEnable() {
    active = this;
    // Forgets the old position, so a move made while disabled does not count as speed.
    placed_ = false;
}

void SoundListener::onDisable() {
    // A listener enabled later stays active when an earlier one is disabled.
    if (active == this) active = nullptr;
}

void SoundListener::lateUpdate() {
    const Vec3 position = transform().position();
    const float dt = Time::deltaTime();
    // Needs the previous position, so it comes before the overwrite below.
    pose_.velocity = placed_ && dt > 0 ? (position - pose_.position) / dt : Vec3(0);
    pose_.position = position;
    pose_.right = transform().right();
    placed_ = true;
    if (active == this) activePose = pose_;
}

} // namespace pr
