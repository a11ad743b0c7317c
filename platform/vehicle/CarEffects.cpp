/*
 * Shows and sounds what a car is doing, without changing how it drives. The lights and the audio
 * read the CarController on their own object each frame, while the light bar runs on its own clock
 * from the moment its object is activated. Paint is applied once, in awake(), which also gathers
 * the renderers that later colour changes reach. The sound setting is checked when a sound is to
 * start; the running loops are stopped and restarted by CarController::RefreshSettings().
 */
#include "platform/vehicle/CarEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace pr {

PR_COMPONENT(CarPaint) { t.field("paint", &CarPaint::paint); }

PR_COMPONENT(CarLights) {
    t.field("headlights", &CarLights::headlights);
    t.field("brakeLights", &CarLights::brakeLights);
}

PR_COMPONENT(LightBar) {
    t.field("red", &LightBar::red);
    t.field("blue", &LightBar::blue);
    t.field("period", &LightBar::period);
}

PR_COMPONENT(CarAudio) {
    t.field("crashFullSpeed", &CarAudio::crashFullSpeed);
    t.field("minCrashSpeed", &CarAudio::minCrashSpeed);
    t.method("Horn", &CarAudio::playHorn);
}

namespace {
constexpr float kLit = 2.2f;
constexpr float kDim = 0.05f;
constexpr float kTailGlow = 0.5f;  // brake lights are tail lights too, dimmer

// Empty references are skipped, so a missing lamp does not stop the others.
void glow(const std::vector<Ref<MeshRenderer>>& renderers, float intensity) {
    for (const Ref<MeshRenderer>& r : renderers)
        if (r) r->setFloat("_EmissionIntensity", intensity);
}

bool soundOn() { return Prefs::getInt("VSound") != 1; }

// Gives null when the object or its source is missing; users of the result must test it.
AudioSource* sourceAt(const SceneObject& car, const char* path) {
    SceneObject* o = car.find(path);
    return o ? o->getComponent<AudioSource>() : nullptr;
}
} // namespace

// ---- CarPaint ----

void CarPaint::awake() {
    for (MeshRenderer* r : object().getComponentsInChildren<MeshRenderer>(true)) {
        // Just the first material slot is looked at: the placeholder there marks a renderer as
        // bodywork.
        if (r->materials.empty() || r->materials[0] != kPlaceholder) continue;
        painted_.push_back(r);
        // With no paint chosen the placeholder stays on, yet the renderer is already listed, so
        // setColor() still tints it.
        if (paint != kPlaceholder) {
            std::vector<std::string> list = r->materials;
            list[0] = paint;
            r->setMaterials(std::move(list));
        }
    }
}

void CarPaint::setColor(Color color) {
    for (const Ref<MeshRenderer>& r : painted_)
        if (r) r->setColor("_Color", color);
}

// ---- CarLights ----

void CarLights::update() {
    const CarController* car = getComponent<CarController>();
    if (!car) return;
    // Bit 1 is the headlights, bit 2 the brakes, so 3 means both. The renderers are written only
    // when this changes.
    const int state = (car->lightsOn() ? 1 : 0) | (car->braking() ? 2 : 0);
    if (state == shown_) return;
    shown_ = state;
    glow(headlights, car->lightsOn() ? kLit : kDim);
    // Braking wins over the tail light glow, so the lamps brighten even with the lights on.
    glow(brakeLights, car->braking() ? kLit : car->lightsOn() ? kTailGlow : kDim);
}

// ---- LightBar ----

void LightBar::onEnable() {
    clock_ = 0;
    if (AudioSource* siren = getComponent<AudioSource>(); siren && soundOn()) siren->play();
}

void LightBar::update() {
    clock_ = std::fmod(clock_ + Time::deltaTime(), std::max(period, 0.05f));
    // Each colour flashes twice in its half of the cycle.
    const float phase = clock_ / period;
    const bool redHalf = phase < 0.5f;
    // The cycle has four quarters, each lit for its first 60 percent. Phase 0.3 gives 1.2,
    // remainder 0.2: red is lit. Phase 0.45 gives 1.8, remainder 0.8: dark.
    const bool flash = std::fmod(phase * 4, 1.0f) < 0.6f;
    glow(red, redHalf && flash ? kLit * 1.5f : kDim);
    glow(blue, !redHalf && flash ? kLit * 1.5f : kDim);
}

// ---- CarAudio ----

void CarAudio::start() {
    car_ = getComponent<CarController>();
    engine_ = sourceAt(object(), "Sounds/Engine");
    skid_ = sourceAt(object(), "Sounds/Skid");
    crash_ = sourceAt(object(), "Sounds/Crash");
    horn_ = sourceAt(object(), "Sounds/Horn");
    // The sources are looked up before this return, since they are needed if sound is switched on
    // later.
    if (!soundOn()) return;
    for (AudioSource* loop : {engine_, skid_})
        if (loop) loop->play();
}

void CarAudio::update() {
    if (!car_) return;
    const float revs = std::clamp((car_->engineRpm() - car_->idleRpm) / std::max(car_->redlineRpm - car_->idleRpm, 1.0f), 0.0f, 1.0f);
    if (engine_) {
        // Halfway between idle and the red line the pitch is 0.75 + 0.5 * 1.6 = 1.55.
        engine_->setPitch(0.75f + revs * 1.6f);
        engine_->setVolume(0.35f + 0.45f * std::max(car_->command().throttle, revs * 0.5f));
    }
    // The skid loop keeps running and is silent at slip 0, so it needs no start or stop here.
    if (skid_) skid_->setVolume(car_->tyreSlip() * 0.8f);
}

void CarAudio::onCollisionEnter(const Collision& collision) {
    const float impact = glm::length(collision.relativeVelocity);
    if (!crash_ || impact < minCrashSpeed || !soundOn()) return;
    // Volume follows the impact: half of crashFullSpeed plays at 0.5, and weak hits that pass the
    // minimum never drop below 0.1.
    crash_->playOneShot(crash_->clip, std::clamp(impact / crashFullSpeed, 0.1f, 1.0f));
}

void CarAudio::playHorn() {
    if (horn_ && soundOn()) horn_->play();
}

} // namespace pr
