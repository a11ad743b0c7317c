#pragma once
// A small shooting range built in code on the real content: a level with
// its rules and a fail panel, the player with the aiming camera, the
// pistol, the bullet camera rig, the magazine icon, and helpers to put
// bottles and other targets straight ahead of the aim. Frames are 0.02 s.
#include "level/LevelManager.h"
#include "level/LevelUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shooting/BulletFollowScript.h"
#include "shooting/Gun.h"
#include "shooting/ReloadGunUI.h"
#include "shooting/ShootingMechanism.h"

#include <cmath>
#include <string>

namespace shooting_test {

struct RangeScene {
    static constexpr float kFrame = 0.02f;
    static constexpr float kEyeHeight = 1.5f;

    pr::PrefStore store;
    pr::InputState input;
    pr::Runtime rt{PRECINCT_CONTENT_DIR};
    LevelManager* level = nullptr;
    pr::SceneObject* failPanel = nullptr;
    pr::SceneObject* player = nullptr;
    ShootingMechanism* shooter = nullptr;
    pr::Camera* aimCamera = nullptr;
    pr::Camera* rideCamera = nullptr;
    ReloadGunUI* magazineIcon = nullptr;
    Gun* gun = nullptr;

    explicit RangeScene(int targets = 3, int bullets = 20) {
        pr::Prefs::use(&store);
        pr::Input::use(&input);
        rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
        rt.scenes().createScene("Range");
        box("Floor", {0, -0.5f, 30}, {60, 1, 80});

        pr::SceneObject* manager = rt.createObject("Manager");
        failPanel = rt.createObject("HumanKilledPanel", manager);
        failPanel->setActive(false);
        // Only its failure panel is used; enabled, it would load a level on top.
        auto* menus = manager->addComponent<LevelUIManager>();
        menus->HumanKilledPanel = failPanel;
        menus->setEnabled(false);

        pr::SceneObject* levelObject = rt.createObject("LevelManager");
        level = levelObject->addComponent<LevelManager>();
        level->NoOfBottle = targets;
        level->maxBullet = level->leftBullets = bullets;
        level->maxTime = level->leftTime = 100;

        player = rt.createObject("Player");
        player->tag = "Player";
        player->transform().setPosition({0, kEyeHeight, 0});
        aimCamera = rt.createObject("AimCamera", player)->addComponent<pr::Camera>();
        pr::SceneObject* rig = rt.createObject("BulletRig");
        pr::SceneObject* holder = rt.createObject("Holder", rig);
        rideCamera = rt.createObject("RideCamera", holder)->addComponent<pr::Camera>();
        rig->setActive(false);

        gun = pr::instantiate("gun_pistol")->getComponent<Gun>();
        shooter = player->addComponent<ShootingMechanism>();
        shooter->PlayerCamera = aimCamera;
        shooter->slowMotionCamera = rideCamera;
        shooter->manager = level;
        shooter->slowMotionTime = 0.25f;
        shooter->bulletMovementTime = 20;
        shooter->minimumSlowMotionDistance = 15;
        holder->addComponent<BulletFollowScript>()->_ShootingMechanism = shooter;

        pr::SceneObject* icon = rt.createObject("MagazineIcon");
        icon->addComponent<pr::ui::RectTransform>();
        rt.createObject("Icon", icon)->addComponent<pr::ui::Image>();
        icon->addComponent<pr::Animator>()->controllerPath = "reload_icon";
        magazineIcon = icon->addComponent<ReloadGunUI>();
        frames(2);
    }
    ~RangeScene() {
        pr::Time::setTimeScale(1);
        pr::Input::use(nullptr);
        pr::Prefs::use(nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame(kFrame);
            rt.frame(kFrame);
        }
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    pr::SceneObject* box(const std::string& name, pr::Vec3 position, pr::Vec3 size) {
        pr::SceneObject* o = rt.createObject(name);
        o->transform().setPosition(position);
        o->addComponent<pr::BoxCollider>()->size = size;
        return o;
    }
    // A target template standing on a post straight ahead, `distance` from the eye.
    pr::SceneObject* ahead(const std::string& templ, float distance, float standHeight = kEyeHeight - 0.25f) {
        box("Post", {0, standHeight / 2, distance}, {0.5f, standHeight, 0.5f});
        pr::SceneObject* o = pr::instantiate(templ);
        o->transform().setPosition({0, standHeight, distance});
        return o;
    }
    // The shot once the fire gate is open.
    void fire() {
        shooter->currentRecoilTime = 0;
        shooter->Shoot();
    }
    bool failed() const { return failPanel->activeSelf(); }
};

} // namespace shooting_test
