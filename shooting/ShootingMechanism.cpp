/*
 * Carries a shot from the trigger to its result. The update method polls the fire inputs and calls
 * Shoot, which checks the magazine and the two timers, then resolves the shot by a ray or launches
 * a bullet object. A ray's hit is handled by its tag, except that a distant final bottle goes to
 * afterParticalPlay, which prepares the ride and sets isShoot. From then on update moves the
 * bullet through SlowMotionShooting until it arrives, breaks the bottle and restores normal time.
 * Waits run as routines beside update, so state set before a wait is read again after it.
 */
#include "shooting/ShootingMechanism.h"

#include "level/LevelManager.h"
#include "level/LevelUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "shell/AudioManager.h"
#include "shell/GameOptions.h"
#include "shooting/BulletFollowScript.h"
#include "shooting/Gun.h"
#include "shooting/ReloadGunUI.h"
#include "targets/Boys_Animation_play.h"
#include "targets/Bullet.h"
#include "targets/EffectPlayer.h"
#include "targets/ExplosionBottle.h"
#include "targets/GasCylinder.h"
#include "targets/Girl_Animation_play.h"
#include "targets/Ice.h"

#include <cmath>
#include <numbers>

using pr::Vec3;

PR_COMPONENT(ShootingMechanism) {
    t.field("PlayerCamera", &ShootingMechanism::PlayerCamera);
    t.field("slowMotionCamera", &ShootingMechanism::slowMotionCamera);
    t.field("manager", &ShootingMechanism::manager);
    t.field("audioManager", &ShootingMechanism::audioManager);
    t.field("slowMotionTime", &ShootingMechanism::slowMotionTime);
    t.field("bulletMovementTime", &ShootingMechanism::bulletMovementTime);
    t.field("minimumSlowMotionDistance", &ShootingMechanism::minimumSlowMotionDistance);
    t.field("displacementBullet", &ShootingMechanism::displacementBullet);
    t.field("canvasUI", &ShootingMechanism::canvasUI);
    t.field("bulletSpownPoint", &ShootingMechanism::bulletSpownPoint);
    t.field("bulletHitAccuracyConstant", &ShootingMechanism::bulletHitAccuracyConstant);
    t.field("isAutoReload", &ShootingMechanism::isAutoReload);
    t.field("isRayCastShoot", &ShootingMechanism::isRayCastShoot);
    t.field("gun", &ShootingMechanism::gun);
    t.field("bullet", &ShootingMechanism::bullet);
    t.field("target", &ShootingMechanism::target);
    t.field("targetBottle", &ShootingMechanism::targetBottle);
    t.field("distanceBulletToTarget", &ShootingMechanism::distanceBulletToTarget);
    t.field("distanceBulletToTargetInPer", &ShootingMechanism::distanceBulletToTargetInPer);
    t.field("offsetBulletCamera", &ShootingMechanism::offsetBulletCamera);
    t.field("smootFollow", &ShootingMechanism::smootFollow);
    t.field("currentRecoilTime", &ShootingMechanism::currentRecoilTime);
    t.field("currentMagazineSize", &ShootingMechanism::currentMagazineSize);
    t.field("currentRelodingTime", &ShootingMechanism::currentRelodingTime);
    t.field("isBulletReload", &ShootingMechanism::isBulletReload);
    t.field("isShoot", &ShootingMechanism::isShoot);
    t.field("isSlowMotionCameraFollow", &ShootingMechanism::isSlowMotionCameraFollow);
    t.field("bulletMoveSinWaveVale", &ShootingMechanism::bulletMoveSinWaveVale);
    t.method("Shoot", &ShootingMechanism::Shoot);
    t.method("ReloadGun", &ShootingMechanism::ReloadGun);
}

namespace {

// The bullet camera hangs camera -> holder -> rig.
pr::SceneObject* holderOf(const pr::Ref<pr::Camera>& camera) { return camera ? camera->object().parent() : nullptr; }
// Null when either level of the hierarchy is absent, so callers need a single test.
pr::SceneObject* rigOf(const pr::Ref<pr::Camera>& camera) {
    pr::SceneObject* holder = holderOf(camera);
    return holder ? holder->parent() : nullptr;
}
BulletFollowScript* followOf(const pr::Ref<pr::Camera>& camera) {
    pr::SceneObject* holder = holderOf(camera);
    return holder ? holder->getComponent<BulletFollowScript>() : nullptr;
}

// Empties the trails of a fresh bullet copy and its children, so points recorded before its flight
// are not drawn as a streak.
void clearTrails(pr::SceneObject& object) {
    for (pr::TrailRenderer* trail : object.getComponentsInChildren<pr::TrailRenderer>(true)) trail->clear();
}

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

} // namespace

// ---- Start and frame ----

void ShootingMechanism::start() {
    if (pr::SceneObject* gunObject = pr::findWithTag("Gun")) gun = gunObject->getComponent<Gun>();
    // In the player's own frame, so the ride starts close behind the gun's
    // muzzle whichever way the player has turned by then.
    if (pr::SceneObject* rig = rigOf(slowMotionCamera))
        offsetBulletCamera = glm::inverse(transform().rotation()) * (transform().position() - rig->transform().position());
    // The magazine starts full; this has to follow the tag lookup above, which may replace the
    // gun.
    if (gun) currentMagazineSize = gun->GetCapacityOfGun();
    // The ride overwrites the follow script's value on the way, so the designed one is kept here
    // as the base for each calculation.
    if (BulletFollowScript* follow = followOf(slowMotionCamera)) smootFollow = follow->smoothFollow;
    isBulletReload = true;
    if (gun && manager && manager->crosHairAnimator)
        if (auto* image = manager->crosHairAnimator->getComponent<pr::ui::Image>()) image->sprite = gun->crossHair;
}

void ShootingMechanism::update() {
    if (fireKeyOrCrossHairClick() || aimingFingerLifted()) Shoot();
    updateCrossHairFocus();
    // This comes before SlowMotionShooting so that the bullet, put on the target here, is found to
    // have arrived in the same frame.
    if (isShoot && pr::Input::anyKeyDown()) cutRideShort();
    if (isShoot) SlowMotionShooting(target);
    // The flag is cleared after one call, so the rig is placed once at the start of a ride. The
    // early return leaves both timers untouched in that frame.
    if (isSlowMotionCameraFollow) {
        CameraFollow();
        isSlowMotionCameraFollow = false;
        return;
    }
    const float dt = pr::Time::deltaTime();
    // Each timer passes zero once and then rests just below it; Shoot blocks only while a timer is
    // above zero.
    if (currentRecoilTime >= 0) currentRecoilTime -= dt;
    if (currentRelodingTime >= 0) currentRelodingTime -= dt;
}

// The crosshair is the centre of the aiming camera's view; a click counts
// within a twentieth of the screen height of it and when the pointer did not
// travel (a drag from there is aiming).
bool ShootingMechanism::fireKeyOrCrossHairClick() {
    // A gamepad's right trigger fires as it is pulled past half way.
    const bool pulled = pr::Input::state().getGamepadAxis(pr::GamepadAxis::RightTrigger) >= 0.5f;
    // Comparing with the last frame's state makes a held trigger fire once; it must drop below
    // half way before it can fire again.
    const bool triggerFired = pulled && !triggerPulled;
    triggerPulled = pulled;
    if (triggerFired || pr::Input::getKeyDown(pr::Key::Space)) return true;
    if (!PlayerCamera) return false;
    const pr::Vec2 mouse = pr::Input::mousePosition();
    if (pr::Input::getMouseButtonDown(0)) mousePressPosition = mouse;
    if (!pr::Input::getMouseButtonUp(0)) return false;
    const glm::ivec4 view = PlayerCamera->pixelRect();
    const pr::Vec2 centre(view.x + view.z * 0.5f, view.y + view.w * 0.5f);
    // The last component is the view's height, so a view 1080 pixels high accepts clicks within 54
    // pixels of its centre.
    const float reach = view.w / 20.0f;
    // Both ends of the click are tested: a drag that starts at the crosshair and ends elsewhere,
    // or the reverse, does not fire.
    return glm::length(mousePressPosition - centre) <= reach && glm::length(mouse - centre) <= reach;
}

// With firing by lifting the finger, a finger that went down on the view
// (not on a button or the magazine icon) fires when it lifts.
bool ShootingMechanism::aimingFingerLifted() {
    if (!GameOptions::fireOnLift()) return false;
    bool lifted = false;
    for (int i = 0; i < pr::Input::touchCount(); ++i) {
        const pr::Touch& touch = pr::Input::getTouch(i);
        // The finger is remembered by its id, since its index in the touch list can change as
        // others lift. A later finger that goes down on the view takes over.
        if (touch.phase == pr::TouchPhase::Began && !pr::ui::EventSystem::isPointerOverUI(touch.fingerId))
            aimingFinger = touch.fingerId;
        if (touch.fingerId == aimingFinger && (touch.phase == pr::TouchPhase::Ended || touch.phase == pr::TouchPhase::Canceled)) {
            // A cancelled touch releases the finger without firing.
            lifted = touch.phase == pr::TouchPhase::Ended;
            aimingFinger = -1;
        }
    }
    return lifted;
}

// The rest of the ride at once: the bullet reaches its bottle this frame.
void ShootingMechanism::cutRideShort() {
    if (bullet) bullet->transform().setPosition(target);
}

void ShootingMechanism::updateCrossHairFocus() {
    // While the gun is not aiming, the crosshair keeps its last state and sprite.
    if (!gun || !gun->isGunAiming || !manager || !manager->crosHairAnimator) return;
    const auto hit = aimRay();
    manager->crosHairAnimator->setBool("isFouseCrossHair", hit && hit->object && hit->object->compareTag("Bottle"));
    // The colour-blind-safe mode changes the crosshair's shape, not only its colour, over a person.
    const bool overPerson = GameOptions::colourSafe() && hit && hit->object && hit->object->compareTag("People");
    // The sprite is written on every aiming frame, so the gun's own crosshair comes back as soon
    // as the ray leaves the person or the mode is switched off.
    if (auto* image = manager->crosHairAnimator->getComponent<pr::ui::Image>())
        image->sprite = overPerson ? kCrossHairOverPerson : gun->crossHair;
}

std::optional<pr::RaycastHit> ShootingMechanism::aimRay() const {
    // A returned hit therefore proves that PlayerCamera exists, which is why the code handling a
    // ray's hit uses the camera without testing it again.
    if (!PlayerCamera) return std::nullopt;
    const pr::Ray ray = PlayerCamera->viewportPointToRay({0.5f, 0.5f, 0});
    return pr::Physics::raycast(ray.origin, ray.direction);
}

// With NoOfBottle 5 this is true while shotBottles is 4. Without a manager no shot is final, so no
// ride starts.
bool ShootingMechanism::isFinalShot() const { return manager && manager->NoOfBottle == manager->shotBottles + 1; }

// ---- Firing ----

void ShootingMechanism::Shoot() {
    // A ride in progress owns the bullet, the target and the time scale, so no second shot may
    // start until it arrives.
    if (isSlowMotionCameraFollow || isShoot) return;
    // The icon is alerted before the gate below, so an empty magazine draws attention even while
    // recoil or a reload would block the shot anyway.
    if (currentMagazineSize <= 0)
        if (ReloadGunUI* icon = pr::findObjectOfType<ReloadGunUI>()) icon->ReloadFocus();
    // Past this line the gun is known to exist and to hold at least one round. The firing helpers
    // rely on that and do not test the gun themselves.
    if (currentRecoilTime > 0 || currentMagazineSize < 1 || currentRelodingTime > 0 || !gun) return;

    if (audioManager) {
        audioManager->playAudioOneShot(gun->shootAudioClip);
        audioManager->playAudioOneShotwithTIme(gun->shellAudioClip, 0.3f);
    }
    if (pr::SceneObject* shell = gun->bulletShell.get()) {
        // The shell on the gun serves as a template: the copy appears at its place and is switched
        // on, as the template itself may be inactive.
        pr::SceneObject* copy = pr::instantiate(*shell, shell->transform().position(), shell->transform().rotation());
        copy->setActive(true);
    }
    if (manager && manager->crosHairAnimator) manager->crosHairAnimator->play("Shoot", 0);

    if (isRayCastShoot) {
        RayCastShoot();
    } else if (isFinalShot()) {
        isBulletReload = false;  // the last bottle is always resolved by a ray
        RayCastShoot();
    } else {
        BulletThroughShoot();
    }
    // Two counts fall with each shot: the magazine's in spendMagazineRound and the level's here. A
    // reload reads the level's count, so it need not subtract anything itself.
    if (manager) manager->leftBullets -= 1;

    // isBulletReload is cleared above when the last bottle is shot at in bullet mode, which keeps
    // this automatic reload from starting.
    if (currentMagazineSize == 0 && isBulletReload && isAutoReload) {
        // The timer blocks firing for as long as the routine waits to refill the magazine, so both
        // must be given the same duration.
        currentRelodingTime = gun->GetRelodingTime();
        startRoutine(reloadDone(currentRelodingTime));
        if (audioManager) audioManager->playAudioOneShot(gun->relodeAudioClip);
    }
}

// Sets the recoil timer that closes the gate in Shoot, so it has to run for every shot, whichever
// way the shot is resolved.
void ShootingMechanism::spendMagazineRound() {
    currentRecoilTime = gun->RecoilTime;
    currentMagazineSize -= 1;
    EffectPlayer::play(gun->GunMazeParticle.get());
}

void ShootingMechanism::startRecoil() {
    // The shake waits this half twice, so it spans one RecoilTime: with 1 second the aim kicks at
    // 0.5 and settles at 1.
    startRoutine(ReCoilCemraShake(gun->RecoilTime * 0.5f, gun->RecoilMovement, gun->GetAccuracy()));
}

void ShootingMechanism::RayCastShoot() {
    spendMagazineRound();
    const auto hit = aimRay();
    if (hit && hit->object) {
        const std::string& tag = hit->object->tag;
        // Read before breakBottleByRay, which reports the bottle to the manager and could change
        // the answer.
        const bool finalShot = isFinalShot();
        if (tag == "Bottle") {
            const float distance = glm::length(hit->point - PlayerCamera->transform().position());
            // The comparison is strict: with the default of 15 a bottle exactly 15 units away
            // breaks at once, and one slightly farther starts the ride.
            if (finalShot && distance > minimumSlowMotionDistance) {
                // The hit is passed by value because the routine outlives this call. Returning
                // here also skips the recoil and the gun's animation for a ride.
                startRoutine(afterParticalPlay(0.02f, *hit));
                return;
            }
            breakBottleByRay(*hit);
            if (!finalShot) gun->shootAnimationStart();
            return;
        }
        // A bonus bottle breaks like any other, but breakBottleByRay reports only the "Bottle" tag
        // to the manager, so it never counts towards the level's bottles.
        if (tag == "BonusBottle") {
            breakBottleByRay(*hit);
            gun->shootAnimationStart();
            return;
        }
        dispatchOtherHit(*hit, PlayerCamera->transform().forward());
        if (!gun->bulletHitParicleObject.empty())
            if (pr::SceneObject* effect = pr::instantiate(gun->bulletHitParicleObject))
                effect->transform().setPosition(hit->point);
    }
    // Reached by a miss and by hits on anything but a bottle. The bottle branches return earlier
    // because breakBottleByRay starts the recoil itself; falling through would shake the aim
    // twice.
    gun->shootAnimationStart();
    startRecoil();
}

// A group already broken this frame (by a collision) is not broken or counted again.
void ShootingMechanism::breakBottleByRay(const pr::RaycastHit& hit) {
    ExplosionBottle* group = hit.object->getComponentInParent<ExplosionBottle>();
    if (group && !group->broken()) {
        group->Explosion(PlayerCamera->transform().position());
        // The group stays for one more second after the explosion. During that time broken() is
        // what keeps a second hit from counting.
        pr::destroy(&group->object(), 1);
        if (manager && hit.object->compareTag("Bottle")) manager->bottleHit();
    }
    startRecoil();
}

void ShootingMechanism::dispatchOtherHit(const pr::RaycastHit& hit, const Vec3& rayDirection) {
    pr::SceneObject& struck = *hit.object;
    // Each tag has its own reaction, and a tag not listed here gets none; the caller still shows
    // the impact effect.
    if (struck.compareTag("Chain")) {
        auto* joint = struck.getComponent<pr::HingeJoint>();
        auto* body = struck.getComponent<pr::Rigidbody>();
        if (!joint || !body) return;
        // The joint is rebuilt so the new break force takes hold at once.
        joint->breakForce = 0.001f;
        joint->setEnabled(false);
        joint->setEnabled(true);
        // A small upward push loads the joint beyond its new break force of 0.001, so the chain
        // parts even if it was hanging still.
        body->addForce(Vec3(0, 1, 0), pr::ForceMode::Force);
    } else if (struck.compareTag("Ice")) {
        if (auto* ice = struck.getComponent<Ice>()) ice->hit();
    } else if (struck.compareTag("GasCylinder")) {
        if (auto* cylinder = struck.getComponent<GasCylinder>()) cylinder->Explosion();
    } else if (struck.compareTag("People")) {
        shootPerson(hit, rayDirection);
    }
}

void ShootingMechanism::shootPerson(const pr::RaycastHit& hit, const Vec3& rayDirection) {
    pr::SceneObject& struck = *hit.object;
    // The ray strikes a single body part, so the person is looked for on that part and its
    // ancestors, first as one kind and then as the other.
    ShootablePerson* person = struck.getComponentInParent<Boys_Animation_play>();
    if (!person) person = struck.getComponentInParent<Girl_Animation_play>();
    if (!person) return;
    person->EnableRagdoll();
    if (auto* level = person->object().getComponentInParent<LevelManager>()) level->peopleForRevive = &person->object();
    if (audioManager) audioManager->playAudioOneShot(person->killSound);
    // This follows EnableRagdoll and goes to the struck part's own body, not to the whole person.
    // Normalizing the direction fixes the impulse at 100 whatever the ray's length.
    if (auto* body = struck.getComponent<pr::Rigidbody>()) body->addForce(100.0f * glm::normalize(rayDirection), pr::ForceMode::Impulse);
    if (manager) startRoutine(manager->HumanKilled(1));
}

void ShootingMechanism::BulletThroughShoot() {
    // The round and the recoil are spent before the prefab is checked, so a gun without a bullet
    // prefab still uses up its magazine.
    spendMagazineRound();
    startRecoil();
    if (gun->bulletPrefab.empty()) return;
    pr::SceneObject* copy = pr::instantiate(gun->bulletPrefab);
    if (!copy) return;
    copy->setActive(true);
    // The gun's first child, when there is one, replaces any spawn point set in the field.
    if (gun->object().childCount() > 0) bulletSpownPoint = gun->object().child(0);
    clearTrails(*copy);
    if (bulletSpownPoint) copy->transform().setPosition(bulletSpownPoint->transform().position());
    if (auto* b = copy->getComponent<Bullet>()) b->gun = gun;
    // The scatter is a speed, not an angle: with displacementBullet 1 it adds up to 1 unit a
    // second against 50 forward, at most about 1.1 degrees, before the constant sideways part is
    // added.
    const pr::Vec2 s = pr::Random::insideUnitCircle() * static_cast<float>(displacementBullet);
    if (auto* body = copy->getComponent<pr::Rigidbody>())
        body->setVelocity(50.0f * PlayerCamera->transform().forward() + Vec3(s.x + bulletHitAccuracyConstant, s.y, 0));
}

// ---- Recoil and reload ----

pr::Routine ShootingMechanism::ReCoilCemraShake(float time, float RecoilMovement, int Accuracy) {
    co_await pr::WaitSeconds{time};
    pr::Transform& aim = transform();
    aim.setEulerAngles(aim.eulerAngles() + Vec3(RecoilMovement, RecoilMovement, 0));
    co_await pr::WaitSeconds{time};
    // Accuracy is the percentage of the kick that is taken back. A kick of 2 degrees with accuracy
    // 80 returns 1.6 and leaves the aim 0.4 degrees off on both axes.
    const float back = RecoilMovement * static_cast<float>(Accuracy) / 100.0f;
    // The angles are read afresh after the wait, so any aiming the player did in between is kept.
    aim.setEulerAngles(aim.eulerAngles() - Vec3(back, back, 0));
}

void ShootingMechanism::ReloadGun() {
    // A full magazine ignores the request, so neither the sound nor the firing block starts.
    if (!gun || currentMagazineSize == gun->GetCapacityOfGun()) return;
    currentRelodingTime = gun->GetRelodingTime();
    startRoutine(reloadDone(currentRelodingTime));
    if (audioManager) audioManager->playAudioOneShot(gun->relodeAudioClip);
    gun->reLoadAnimation();
}

pr::Routine ShootingMechanism::reloadDone(float reloadTime) {
    // The magazine keeps its old count during the wait; the rounds appear only at the end.
    co_await pr::WaitSeconds{reloadTime};
    if (!gun) co_return;
    const int capacity = gun->GetCapacityOfGun();
    const int left = manager ? manager->leftBullets : capacity;
    // The magazine cannot hold more than the level has left: with capacity 6, 10 left gives 6 and
    // 4 left gives 4. Without a manager it is always filled.
    currentMagazineSize = left >= capacity ? capacity : left;
}

// ---- The slow-motion ride ----

pr::Routine ShootingMechanism::afterParticalPlay(float time, pr::RaycastHit hitRay) {
    const pr::Ref<pr::SceneObject> struck = hitRay.object;
    if (canvasUI) canvasUI->setActive(false);
    // No pause during the ride: a resume would end its slow motion, and the
    // result panel follows the ride anyway.
    if (LevelUIManager* menus = LevelUIManager::LevelUIManagerIns.get()) menus->showPlayControls(false);
    co_await pr::WaitSeconds{time};
    if (manager) manager->isTimeOver = true;
    // Together these flags hand control to update, which places the bullet camera once and then
    // moves the bullet every frame.
    isShoot = true;
    isSlowMotionCameraFollow = true;

    pr::SceneObject* spawn = gun->bulletSpawn.get();
    pr::SceneObject* copy = gun->bulletPrefab.empty() ? nullptr : pr::instantiate(gun->bulletPrefab, spawn);
    if (copy) {
        // Created under the gun's spawn point, the bullet is moved up beside the player so that
        // later turns of the gun do not carry it along.
        copy->setParent(object().parent());
        if (spawn) copy->transform().setPosition(spawn->transform().position());
        copy->setActive(true);
        clearTrails(*copy);
        // The ride flies the bullet by hand; it must not push or break anything on the way.
        for (pr::Collider* c : copy->getComponentsInChildren<pr::Collider>(true)) c->setEnabled(false);
        // A kinematic body is not moved by gravity or forces, leaving the position to
        // SlowMotionShooting alone.
        if (auto* body = copy->getComponent<pr::Rigidbody>()) body->isKinematic = true;
    }
    bullet = copy;
    if (BulletFollowScript* follow = followOf(slowMotionCamera)) follow->bullet = bullet;
    pr::Time::setTimeScale(GameOptions::slowMotionScale(slowMotionTime));
    target = hitRay.point;
    targetBottle = struck;
    if (bullet && targetBottle) bullet->transform().lookAt(targetBottle->transform().position());
    // Measured once, at launch: its length is the whole way, against which the ride computes its
    // progress. If no bullet could be made, the ride ends at its first step.
    if (bullet) distanceBulletToTarget = target - bullet->transform().position();
    if (GameOptions::slowMotion() == GameOptions::SlowMotionLength::Off) {
        // isShoot stays true, so the next update still runs SlowMotionShooting, which finds the
        // bullet on the target and ends the shot in the usual way.
        isSlowMotionCameraFollow = false;  // the aiming view stays; the bottle breaks at once
        cutRideShort();
    }
}

void ShootingMechanism::SlowMotionShooting(Vec3 target) {
    const float D = glm::length(distanceBulletToTarget);
    if (bullet && D > kArrivalDistance) {
        pr::Transform& b = bullet->transform();
        const float r = glm::length(target - b.position());
        // The speed follows a sine over the progress, offset by a hundredth. It starts at sin(1.76
        // degrees), about 0.03, peaks near 1 half way and ends near 0.04. Without the offset it
        // would start at zero and the bullet would never leave.
        bulletMoveSinWaveVale = std::sin(((D + D / 100 - r) / D) * 176 * kDegrees);
        // The factor D / 5 makes the speed grow with the distance, so a long ride takes about as
        // long as a short one.
        const float step = pr::Time::deltaTime() * bulletMovementTime * bulletMoveSinWaveVale * (D / 5);
        b.setPosition(pr::moveTowards(b.position(), target, step));
        // The percentage of the way still to go, falling from 100 to 0.
        distanceBulletToTargetInPer = glm::length(target - b.position()) * 100 / D;
        // The follow value shrinks as the bullet nears its target: from a base of 1000 it is 1000
        // / 51, about 20, half way and about 10 at the end. The 101 keeps the divisor above zero.
        if (distanceBulletToTargetInPer < 100)
            if (BulletFollowScript* follow = followOf(slowMotionCamera))
                follow->smoothFollow = smootFollow / (101 - distanceBulletToTargetInPer);
        if (glm::length(target - b.position()) > kArrivalDistance) return;
    }
    // Arrival; a ride whose bullet is gone, or that starts at the target, arrives at once.
    isShoot = false;
    // The struck object is a piece of the bottle, so the group that explodes is searched for from
    // its parent upwards.
    if (targetBottle && targetBottle->parent())
        if (auto* group = targetBottle->parent()->getComponentInParent<ExplosionBottle>(); group && !group->broken())
            group->Explosion(PlayerCamera ? PlayerCamera->transform().position() : target);
    // Undoes the slow scale set in afterParticalPlay; every ride has to come through here, or the
    // game would stay slow.
    pr::Time::setTimeScale(1);
    startRoutine(bulletFollowStop(1));
    if (manager) manager->bottleHit();
    if (bullet) pr::destroy(bullet.get());
}

void ShootingMechanism::CameraFollow() {
    pr::SceneObject* rig = rigOf(slowMotionCamera);
    if (!rig) return;
    rig->transform().setRotation(transform().rotation());
    // Reverses the calculation in start: the stored offset is turned by the player's present
    // rotation, so the camera sits in the same place relative to the player whichever way they
    // face.
    rig->transform().setPosition(transform().position() - transform().rotation() * offsetBulletCamera);
    pr::SceneObject* holder = holderOf(slowMotionCamera);
    // Puts the holder back at the rig's origin, clearing any displacement left from following an
    // earlier bullet.
    holder->transform().setLocalPosition(Vec3(0));
    holder->transform().setLocalRotation(pr::Quat(1, 0, 0, 0));
    // The aiming camera goes off as the rig comes on; bulletFollowStop makes the opposite swap.
    if (PlayerCamera) PlayerCamera->setEnabled(false);
    rig->setActive(true);
}

pr::Routine ShootingMechanism::bulletFollowStop(float time) {
    // The bullet is gone by now, and the wait holds the ride's view on the breaking bottle before
    // the aiming view returns.
    co_await pr::WaitSeconds{time};
    if (PlayerCamera) PlayerCamera->setEnabled(true);
    if (pr::SceneObject* rig = rigOf(slowMotionCamera)) rig->setActive(false);
}
