// Render components in a headless runtime: what the render system would
// submit, camera geometry, and particles and trails moving in game time.
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

// Owns a runtime for each test, with a scene made before any object is added, so clock and scene
// changes end with the test.
class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() { rt.scenes().createScene("Render"); }

    SceneObject* object(const char* name, Vec3 position = Vec3(0.0f)) {
        SceneObject* o = rt.createObject(name);
        o->transform().setPosition(position);
        return o;
    }
    // Starts from an empty list on each call, so a second collection does not contain the items of
    // the first.
    DrawList collected() {
        DrawList list;
        RenderSystem::of(rt).collect(list);
        return list;
    }

    Runtime rt{PRECINCT_CONTENT_DIR};
};

TEST_F(RenderComponentsTest, RenderersDrawWhileEnabledAndActiveWithEachMaterialInOrder) {
    auto* crate = object("Crate", {1, 2, 3})->addComponent<MeshRenderer>();
    crate->materials = {"materials/wood", "materials/glass"};
    auto* hidden = object("Hidden")->addComponent<MeshRenderer>();
    hidden->object().setActive(false);
    auto* off = object("Off")->addComponent<MeshRenderer>();
    off->setEnabled(false);

    DrawList list = collected();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FALSE(list.items[0].material.transparent);
    EXPECT_TRUE(list.items[1].material.transparent);
    // Column 3 of a glm matrix holds the translation, here the object's position.
    EXPECT_EQ(Vec3(list.items[0].model[3]), Vec3(1, 2, 3));

    // Swaps which renderer is active. Hidden was given no materials, so it draws one item with the
    // default one.
    crate->object().setActive(false);
    hidden->object().setActive(true);
    list = collected();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].material.baseColor, glm::vec4(0.78f, 0.78f, 0.76f, 1.0f)); // the default material
}

TEST_F(RenderComponentsTest, ChangingAMaterialCopiesItForThatRendererAlone) {
    auto* a = object("A")->addComponent<MeshRenderer>();
    auto* b = object("B")->addComponent<MeshRenderer>();
    a->materials = b->materials = {"materials/cap_red"};
    const Color red = b->getColor("_Color");

    a->setColor("_Color", Color(0, 0, 1));
    a->setFloat("_EmissionIntensity", 3);
    EXPECT_EQ(a->getColor("_Color"), Color(0, 0, 1));
    // The shared asset keeps its red while a's own copy is blue. A write that reached the asset
    // would change b as well.
    EXPECT_EQ(a->sharedMaterial().getColor("_Color"), red);
    EXPECT_EQ(b->getColor("_Color"), red);
    EXPECT_FLOAT_EQ(collected().items[0].material.emissionIntensity, 3.0f);

    // A swap draws the new asset; the own copy of the old one is gone.
    a->setMaterials({"materials/glass"});
    EXPECT_TRUE(a->drawnMaterials().front()->transparent);
    // Matching the shared colour again shows that the earlier blue does not carry over to the new
    // material.
    EXPECT_EQ(a->getColor("_Color"), a->sharedMaterial().getColor("_Color"));
}

TEST_F(RenderComponentsTest, SunFollowsTheFirstLightAndItsAbsenceLeavesAmbientOnly) {
    // Without a light there is still an environment, with a sun of intensity 0.
    EXPECT_FLOAT_EQ(RenderSystem::of(rt).environment().sun.intensity, 0.0f);
    SceneObject* sun = object("Sun");
    sun->transform().setRotation(quatFromEuler({90, 0, 0})); // pitch down: straight down
    sun->addComponent<Light>()->intensity = 2.0f;
    const Environment e = RenderSystem::of(rt).environment();
    EXPECT_FLOAT_EQ(e.sun.intensity, 2.0f);
    EXPECT_NEAR(e.sun.direction.y, -1.0f, 1e-5f);
}

class CameraTest : public RenderComponentsTest {
protected:
    // The input state is shared beyond this fixture, so the destructor sets the size again for
    // tests that run later.
    CameraTest() { Input::state().setScreenSize(800, 400); }
    ~CameraTest() override { Input::state().setScreenSize(1920, 1080); }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto* side = object("Side")->addComponent<Camera>();
    SceneObject* mainObject = object("Main");
    mainObject->tag = "MainCamera";
    auto* main = mainObject->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->setEnabled(false);
    // The untagged side camera is enabled but does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    side->object().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), side);
}

TEST_F(CameraTest, ScreenPointsAndRaysAgree) {
    SceneObject* o = object("Eye", {0, 2, -10});
    o->transform().setRotation(quatFromEuler({10, 20, 0}));
    auto* cam = o->addComponent<Camera>();
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f}; // the right half: 400x400 from x = 400
    EXPECT_EQ(cam->pixelRect(), glm::ivec4(400, 0, 400, 400));

    // (600, 200) is the middle of the camera's own area, 400 + 400 / 2 across and 400 / 2 up, so
    // the ray must run along the forward axis.
    const Ray centre = cam->screenPointToRay({600, 200});
    EXPECT_NEAR(glm::dot(centre.direction, o->transform().forward()), 1.0f, 1e-5f);

    const Vec3 world(1.5f, 0.5f, 3.0f);
    const Vec3 screen = cam->worldToScreenPoint(world);
    // z is the depth along the forward axis and not the straight distance to the point.
    EXPECT_NEAR(screen.z, glm::dot(world - o->transform().position(), o->transform().forward()), 1e-4f);
    const Ray through = cam->screenPointToRay(Vec2(screen));
    // Measured from the ray's own origin, so the check holds wherever along its line the ray
    // starts.
    const Vec3 toWorld = glm::normalize(world - through.origin);
    EXPECT_NEAR(glm::dot(through.direction, toWorld), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(cam->viewportToWorldPoint(cam->worldToViewportPoint(world)), world), 0.0f, 1e-3f);

    // Up on the screen is up in the world; behind the camera reads negative.
    EXPECT_GT(cam->worldToScreenPoint(world + Vec3(0, 1, 0)).y, screen.y);
    EXPECT_LT(cam->worldToScreenPoint(o->transform().position() - o->transform().forward()).z, 0.0f);
}

class ParticleSystemTest : public RenderComponentsTest {
protected:
    // The object is inactive while the component is set up, so playOnAwake already has its value
    // when activation wakes it. Setting it on an active object would come too late.
    ParticleSystem* emitter(bool playOnAwake) {
        SceneObject* o = object("Emitter");
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->variation = 0;
        o->setActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, StreamsAtItsRateAndBurstsAtEachCycle) {
    ParticleSystem* ps = emitter(false);
    ps->rate = 20;
    ps->burstCount = 7;
    ps->lifetime = 10;
    ps->duration = 1;
    EXPECT_FALSE(ps->isPlaying());
    rt.run(10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->play();
    // The burst comes from play() itself, before a frame has run.
    EXPECT_EQ(ps->particleCount(), 7);
    // 20 a second for 0.5 s is 10, plus the burst of 7 makes 17. The slack of 1 allows for
    // rounding in the frame steps.
    rt.run(5, 0.1f); // half a cycle: ten streamed
    EXPECT_NEAR(ps->particleCount(), 17, 1);
    // 1.1 s in all: 22 streamed and two bursts of 7 give 36. The lifetime of 10 s keeps them all
    // alive.
    rt.run(6, 0.1f); // past the cycle's end: the next burst came too
    EXPECT_NEAR(ps->particleCount(), 7 + 22 + 7, 2);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, AOneOffEndsAndItsParticlesLiveOutTheirTime) {
    ParticleSystem* ps = emitter(true);
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rate = 0;
    ps->burstCount = 0;
    // The emitter already started on activation, so it is stopped before the values of the one-off
    // are set and play() begins a new cycle with them.
    ps->stop();
    ps->burstCount = 5;
    ps->lifetime = 0.5f;
    ps->play();
    // 0.3 s is past the duration of 0.2 but short of the lifetime of 0.5: emission has ended while
    // the five particles live on. Three more frames reach 0.6 s and they are gone.
    rt.run(3, 0.1f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    rt.run(3, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWithChildrenAndFreezesWithTime) {
    ParticleSystem* parent = emitter(false);
    // Parented to the emitter, because play() and stop() must reach systems below it. Its own
    // playOnAwake is off, so only the parent can start it.
    SceneObject* child = rt.createObject("Child", &parent->object());
    auto* inner = child->addComponent<ParticleSystem>();
    inner->playOnAwake = false;
    parent->play();
    EXPECT_TRUE(inner->isPlaying());
    parent->stop();
    EXPECT_FALSE(inner->isPlaying());

    ParticleSystem* awake = emitter(true);
    awake->startSpeed = 0;
    awake->gravity = 1;
    EXPECT_TRUE(awake->isPlaying());
    awake->emit(1);
    rt.run(1, 0.1f);
    // With a time scale of 0 the 20 frames below advance no game time, so nothing is emitted and
    // nothing ages.
    rt.clock().setTimeScale(0);
    const int count = awake->particleCount();
    rt.run(20, 0.1f);
    EXPECT_EQ(awake->particleCount(), count);

    // Deactivation clears; the next activation plays again.
    awake->object().setActive(false);
    // No frame runs between the deactivation and this check, so the clearing must happen at once.
    EXPECT_EQ(awake->particleCount(), 0);
    awake->object().setActive(true);
    EXPECT_TRUE(awake->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = emitter(false);
    ps->startSpeed = 0;
    ps->gravity = 1;
    ps->lifetime = 5;
    ps->emit(1);
    rt.run(10, 0.1f);
    DrawList list = collected();
    ASSERT_EQ(list.particles.size(), 1u);
    // Falling for 1 s gives half of 9.81, about 4.9. Ten steps of 0.1 s land up to 0.49 from that,
    // depending on whether speed or position is updated first, hence the tolerance of 0.6.
    EXPECT_NEAR(list.particles[0].particles[0].position.y, -0.5f * 9.81f, 0.6f);
}

TEST_F(RenderComponentsTest, TrailsFollowTheObjectAndFadeAfterTheirTime) {
    SceneObject* o = object("Tracer");
    auto* trail = o->addComponent<TrailRenderer>();
    trail->time = 0.5f;
    // One move and one frame at a time, so each frame sees a new position. The 0.4 s stay within
    // the trail's 0.5 s, and all four points survive.
    for (int i = 0; i < 4; ++i) {
        o->transform().translate({1, 0, 0});
        rt.run(1, 0.1f);
    }
    Trail drawn;
    ASSERT_TRUE(trail->trail(drawn));
    // The newest point comes first.
    EXPECT_EQ(drawn.points.front(), o->transform().position());
    EXPECT_EQ(drawn.points.size(), 4u);
    rt.run(6, 0.1f); // standing still: the old points age out
    // False means that there is nothing to draw: after 0.6 s at rest the laid points are older
    // than the trail's time.
    EXPECT_FALSE(trail->trail(drawn));
    // Moves once more, so that clear() has a fresh point to drop.
    o->transform().translate({1, 0, 0});
    rt.run(1, 0.1f);
    trail->clear();
    EXPECT_EQ(trail->pointCount(), 0);
}

} // namespace
} // namespace pr
