#pragma once
// What a car shows and sounds like, read from its CarController.
//
// CarLights: headlight and brake-light renderers (emissive while lit).
// LightBar: the police light bar; while its object is active it flashes its
// red and blue renderers in turn and its siren source plays.
// CarAudio: the engine loop with its pitch on the revs, tyre squeal while
// the tyres slide, crashes scaled by the impact and the horn, on the child
// AudioSources named "Engine", "Skid", "Crash" and "Horn".
// CarPaint: one car shape, many colours: every renderer below the car that
// draws the shape's placeholder paint draws `paint` instead.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {

class AudioSource;
class CarController;
class MeshRenderer;

class CarPaint : public Component {
public:
    static constexpr const char* kPlaceholder = "materials/car_paint";
    std::string paint = kPlaceholder;
    void awake() override;
    // Recolours the painted renderers (each keeps its own copy of the material).
    void setColor(Color color);

private:
    std::vector<Ref<MeshRenderer>> painted_;
};

class CarLights : public Component {
public:
    std::vector<Ref<MeshRenderer>> headlights;
    std::vector<Ref<MeshRenderer>> brakeLights;
    void update() override;

private:
    int shown_ = -1;  // last lit state, bits: 1 head, 2 brake
};

class LightBar : public Component {
public:
    std::vector<Ref<MeshRenderer>> red;
    std::vector<Ref<MeshRenderer>> blue;
    float period = 0.5f;  // seconds for one red-blue cycle
    void onEnable() override;
    void update() override;

private:
    float clock_ = 0;
};

class CarAudio : public Component {
public:
    float crashFullSpeed = 20;  // m/s of impact for a full-volume crash
    float minCrashSpeed = 2;
    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void playHorn();

private:
    CarController* car_ = nullptr;
    AudioSource* engine_ = nullptr;
    AudioSource* skid_ = nullptr;
    AudioSource* crash_ = nullptr;
    AudioSource* horn_ = nullptr;
};

} // namespace pr
