#pragma once
// Sprites thrown from the object's position into its forward cone, living
// in world space: a stream (rate per second) and a burst at the start of
// each cycle. Particles move on in game time; the render system draws them.
#include "platform/core/Component.h"
#include "platform/render/RenderEnums.h"

#include <vector>

namespace pr {

class ParticleSystem : public Component {
public:
    bool looping = true;
    float duration = 5.0f;       // seconds of one cycle
    bool playOnAwake = true;     // plays each time the object becomes active
    float rate = 10.0f;          // particles per second while a cycle runs
    int burstCount = 0;          // particles at the start of each cycle
    int maxParticles = 500;
    float lifetime = 1.0f;       // seconds
    float startSpeed = 5.0f;     // units per second
    float spreadAngle = 25.0f;   // half-angle of the emission cone, degrees; 180 all round
    float emitRadius = 0.0f;     // particles start anywhere within this sphere
    float startSize = 0.2f;
    float sizeOverLife = 1.0f;   // size at death as a multiple of the start size
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // colour at death (alpha 0 fades them out)
    float gravity = 0.0f;        // multiple of 9.81 units/s^2 downward
    float drag = 0.0f;           // share of speed lost per second
    float variation = 0.2f;      // random spread of speed, lifetime and size, 0..1
    float spin = 0.0f;           // degrees per second, random sign
    SpriteShape shape = SpriteShape::SoftDot;
    BlendMode blend = BlendMode::Alpha;

    // withChildren: also the systems on active objects below this one.
    void play(bool withChildren = true);
    // Ends the emission; particles already out live out their time.
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);
    // Throws `count` particles at once, playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Play() { play(); }
    void Stop() { stop(); }

    // Moves the particles on by `dt` seconds of game time.
    void simulate(float dt);
    // The particles as the renderer draws them.
    void appendBatch(std::vector<ParticleBatch>& out, TextureHandle sprite) const;

    void onEnable() override;
    // Going inactive stops the system and clears its particles.
    void onDisable() override;

private:
    struct Live {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
    };
    template <class F>
    void forEachInHierarchy(bool withChildren, F&& f);
    void spawn();
    void startCycle();

    std::vector<Live> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

} // namespace pr
