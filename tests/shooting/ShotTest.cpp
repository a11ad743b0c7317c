// The fire gate, ray shots on each kind of target, the final-shot rule and
// the slow-motion ride, recoil, and reloads.
#include "RangeScene.h"

#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "targets/Boys_Animation_play.h"
#include "targets/ExplosionBottle.h"
#include "targets/GasCylinder.h"
#include "targets/Ice.h"

#include <gtest/gtest.h>

using shooting_test::RangeScene;

namespace {

// True while the group still has its whole bottle. The pointer must be alive: a broken
// bottle_group is itself destroyed within 1.1 s of the shot, so ask before then.
bool standing(pr::SceneObject* group) { return group->find("Bottle") != nullptr; }

TEST(FireGate, RefusedRequestsChangeNothing) {
    struct Case {
        const char* what;
        void (*close)(ShootingMechanism&);
    };
    // Each entry closes one condition of the gate in a fresh scene where the others are open, so a
    // case fails if just that condition goes unchecked.
    const Case cases[] = {
        {"recoil", [](ShootingMechanism& s) { s.currentRecoilTime = 0.1f; }},
        {"reload", [](ShootingMechanism& s) { s.currentRelodingTime = 0.1f; }},
        {"bullet in flight", [](ShootingMechanism& s) { s.isShoot = true; }},
        {"camera switch pending", [](ShootingMechanism& s) { s.isSlowMotionCameraFollow = true; }},
    };
    for (const Case& c : cases) {
        RangeScene s;
        pr::SceneObject* group = s.ahead("bottle_group", 8);
        s.frames(1);
        c.close(*s.shooter);
        // Shoot is called directly because fire() zeroes currentRecoilTime and would reopen the
        // gate that the recoil case has just closed.
        s.shooter->Shoot();
        s.frames(2);
        EXPECT_EQ(s.shooter->currentMagazineSize, 5) << c.what;
        EXPECT_EQ(s.level->leftBullets, 20) << c.what;
        EXPECT_TRUE(standing(group)) << c.what;
    }
}

TEST(FireGate, EmptyMagazineWithoutAutoReloadAsksForAReload) {
    RangeScene s;
    for (int i = 0; i < 5; ++i) {
        // fire() clears the recoil time first, so five shots fit into five frames; Shoot alone
        // would be refused while the recoil lasts.
        s.fire();
        s.frames(1);
    }
    EXPECT_EQ(s.shooter->currentMagazineSize, 0);
    EXPECT_LE(s.shooter->currentRelodingTime, 0);  // no reload by itself
    s.frames(30);
    // The sixth request finds the magazine empty: no bullet is spent, so 20 - 5 = 15 stay, and the
    // icon plays its focus animation instead.
    s.fire();
    s.frames(1);
    EXPECT_EQ(s.level->leftBullets, 15);
    EXPECT_TRUE(s.magazineIcon->reloadingAnimator->isInState("FocusOnReloading"));
}

TEST(FireGate, SpaceOrAClickOnTheCrosshairFires) {
    RangeScene s;
    s.input.keyDown(pr::Key::Space);
    s.frames(1);
    s.input.keyUp(pr::Key::Space);
    EXPECT_EQ(s.shooter->currentMagazineSize, 4);
    // Lets the recoil from Space run out. Otherwise the click beside the crosshair could be
    // refused for recoil and not for its place.
    s.seconds(1);
    const pr::Vec2 centre(960, 540);  // the view's centre on the default 1920x1080 screen
    // The click 300 pixels to the side must do nothing and the one 20 and 10 pixels off must fire,
    // so the pair takes the magazine from 4 to 3.
    for (pr::Vec2 at : {centre + pr::Vec2(300, 0), centre + pr::Vec2(20, -10)}) {
        s.input.pointerDown(0, at);
        s.frames(1);
        s.input.pointerUp(0, at);
        s.frames(1);
        s.seconds(1);
    }
    EXPECT_EQ(s.shooter->currentMagazineSize, 3);  // only the click on the crosshair
}

TEST(RayShot, BreaksTheBottleReportsItAndRecoils) {
    RangeScene s;
    pr::SceneObject* group = s.ahead("bottle_group", 8);
    s.frames(1);
    s.fire();
    s.frames(1);
    EXPECT_FALSE(standing(group));
    EXPECT_GE(group->find("CrackedHolder")->childCount(), 1);
    EXPECT_EQ(s.level->shotBottles, 1);
    EXPECT_EQ(s.shooter->currentMagazineSize, 4);
    EXPECT_EQ(s.level->leftBullets, 19);
    EXPECT_GT(s.shooter->currentRecoilTime, 0);
    // A Ref tests false once its object is destroyed, while the raw pointer would dangle.
    pr::Ref<pr::SceneObject> removed = group;
    s.seconds(1.1f);
    EXPECT_FALSE(removed);
}

TEST(RayShot, BonusBottleBreaksButNeverCounts) {
    RangeScene s(1);  // the next counted bottle would be the last
    // 30 units lie beyond the scene's slow-motion distance of 15, so a counted bottle here would
    // be the final shot and start a ride.
    pr::SceneObject* group = s.ahead("bonus_bottle", 30);
    s.frames(1);
    s.fire();
    s.frames(2);
    EXPECT_FALSE(standing(group));
    EXPECT_EQ(s.level->shotBottles, 0);
    EXPECT_FALSE(s.shooter->isShoot);
}

// The final shot starts the ride only when the hit lies strictly farther than the distance.
TEST(FinalShot, RideOnlyBeyondTheSlowMotionDistance) {
    for (float margin : {0.0f, 0.01f}) {
        RangeScene s(1);
        pr::SceneObject* group = s.ahead("bottle_group", 20);
        s.frames(1);
        const auto hit = s.shooter->aimRay();
        ASSERT_TRUE(hit);
        // The limit is taken from the real ray hit, not from the 20 units at which the group
        // stands. Margin 0 puts the hit exactly on the limit and the bottle breaks at once; margin
        // 0.01 puts it just beyond, so a frame later the bottle is still whole.
        s.shooter->minimumSlowMotionDistance = glm::length(hit->point - s.aimCamera->transform().position()) - margin;
        s.fire();
        s.frames(1);
        const bool ride = margin > 0;
        EXPECT_EQ(standing(group), ride) << margin;
        EXPECT_EQ(s.level->shotBottles, ride ? 0 : 1) << margin;
        s.frames(2);
        EXPECT_EQ(s.shooter->isShoot, ride) << margin;
    }
}

// What one ride leaves behind for comparison. The flags start at the values that fail the test, so
// one that is never filled in cannot pass.
struct Ride {
    float gameTime = 0;
    float arrivalGap = 0;
    float scaleOnArrival = 0;
    bool aimCameraBackAtOnce = true;
    bool aimCameraBackLater = false;
    bool countedOnArrival = false;
};

// Fires the final shot at a bottle and reads the state on arrival and again about a second later.
// The distance has to exceed the limit of 5 set here, or no ride starts.
Ride rideOver(float distance) {
    RangeScene s(1);
    pr::SceneObject* group = s.ahead("bottle_group", distance);
    s.shooter->minimumSlowMotionDistance = 5;
    s.frames(1);
    // Taken before the shot, because the recoil turns the player and the aim ray with it.
    const pr::Vec3 hitPoint = s.shooter->aimRay()->point;
    s.fire();
    s.frames(3);
    EXPECT_TRUE(s.shooter->isShoot);
    EXPECT_FALSE(s.aimCamera->enabled());
    Ride r;
    const double start = pr::Time::time();
    // The cap ends the loop if the bullet does not arrive; the bottle is then not counted and the
    // test fails instead of hanging.
    for (int i = 0; i < 2000 && s.shooter->isShoot; ++i) s.frames(1);
    // Game time follows the time scale, so a ride in slow motion takes more frames than this
    // figure suggests.
    r.gameTime = static_cast<float>(pr::Time::time() - start);
    r.arrivalGap = glm::length(s.shooter->target - hitPoint);
    r.scaleOnArrival = pr::Time::timeScale();
    r.countedOnArrival = s.level->shotBottles == 1 && !standing(group);
    r.aimCameraBackAtOnce = s.aimCamera->enabled();
    s.seconds(1.05f);
    r.aimCameraBackLater = s.aimCamera->enabled();
    return r;
}

TEST(BulletRide, ArrivesAtTheHitPointInTheSameGameTimeForAnyDistance) {
    const Ride near = rideOver(10);
    const Ride far = rideOver(40);
    for (const Ride& r : {near, far}) {
        EXPECT_LE(r.arrivalGap, 1e-4f);
        EXPECT_FLOAT_EQ(r.scaleOnArrival, 1);
        EXPECT_TRUE(r.countedOnArrival);
        EXPECT_FALSE(r.aimCameraBackAtOnce);
        EXPECT_TRUE(r.aimCameraBackLater);
    }
    EXPECT_NEAR(near.gameTime, far.gameTime, 0.05f);
    // 20 is the scene's bulletMovementTime, giving about 0.66 s of game time whether the bottle
    // stands 10 or 40 units away.
    EXPECT_NEAR(near.gameTime, 13.2f / 20, 0.1f);
}

TEST(BulletRide, StopsWithinATenthOfAUnitOfTheHitPoint) {
    RangeScene s(1);
    s.ahead("bottle_group", 25);
    s.shooter->minimumSlowMotionDistance = 5;
    s.frames(1);
    s.fire();
    s.frames(3);
    // Stays at -1 if the bullet does not arrive in time, which fails the first check below.
    float gapAtArrival = -1;
    for (int i = 0; i < 2000 && s.shooter->isShoot; ++i) {
        // Arrival shows only after the frame has run, so the position before it has to be kept to
        // know where the last step began.
        const pr::Vec3 before = s.shooter->bullet->transform().position();
        s.frames(1);
        if (!s.shooter->isShoot) gapAtArrival = glm::length(s.shooter->target - before);
    }
    // One step before arrival the bullet was still farther than the arrival distance.
    EXPECT_GT(gapAtArrival, ShootingMechanism::kArrivalDistance);
    EXPECT_LT(gapAtArrival, 0.5f);
}

TEST(BulletRide, CameraComesInFrontOfWhatLiesBetweenItAndTheBullet) {
    RangeScene s;
    // The wall's far face is at 6 + 0.1 = 6.1. The rig starts at 2 and the bullet is at 10, so the
    // camera must end up between 6.1 and 10.
    s.box("Wall", {0, 1.5f, 6}, {4, 4, 0.2f});
    pr::SceneObject* bullet = s.rt.createObject("RideBullet");
    bullet->transform().setPosition({0, 1.5f, 10});
    pr::SceneObject* holder = s.rideCamera->object().parent();
    holder->parent()->transform().setPosition({0, 1.5f, 2});
    holder->getComponent<BulletFollowScript>()->bullet = bullet;
    // The rig is switched on last, when the follow script already has its bullet.
    holder->parent()->setActive(true);
    s.frames(2);
    const float z = s.rideCamera->transform().position().z;
    EXPECT_GT(z, 6.1f) << "in front of the wall";
    EXPECT_LT(z, 10.0f) << "still behind the bullet";
    // With nothing in between, it keeps its place.
    pr::destroy(s.rt.find("Wall"));
    s.frames(1);
    // The frames with the wall moved the camera forward, so rig and holder both go back to the
    // start; the camera must then stay at 2.
    holder->parent()->transform().setPosition({0, 1.5f, 2});
    holder->transform().setLocalPosition(pr::Vec3(0));
    s.frames(2);
    EXPECT_NEAR(s.rideCamera->transform().position().z, 2, 0.01f);
}

TEST(RayShot, GasCylinderFailsTheLevelTwoSecondsLater) {
    RangeScene s;
    pr::SceneObject* cylinder = s.ahead("gas_cylinder", 10, 0.8f);
    cylinder->getComponent<GasCylinder>()->_levelManager = s.level;
    s.frames(1);
    s.fire();
    s.seconds(1.9f);
    EXPECT_FALSE(s.failed());
    s.seconds(0.2f);
    EXPECT_TRUE(s.failed());
}

TEST(RayShot, PersonGoesLimpFailsTheLevelAndComesBackOnContinue) {
    RangeScene s;
    pr::SceneObject* person = pr::instantiate("person_man", &s.level->object());
    person->transform().setPosition({0, 0, 6});
    person->transform().setEulerAngles({0, 180, 0});
    s.player->transform().setEulerAngles({2, 0, 0});  // at the chest
    s.frames(2);
    auto* man = person->getComponent<Boys_Animation_play>();
    pr::SceneObject& hips = man->allPartsRigibody.front()->object();
    // Kept before the shot, since the limp body moves the hips away from here.
    const pr::Vec3 standing = hips.transform().localPosition();
    s.fire();
    s.frames(1);
    // The body is handed to physics one frame after the hit, while the fail panel comes about a
    // second later, between 0.92 s and 1.12 s.
    EXPECT_FALSE(man->allPartsRigibody.front()->isKinematic);
    EXPECT_EQ(s.level->peopleForRevive.get(), person);
    s.seconds(0.9f);
    EXPECT_FALSE(s.failed());
    s.seconds(0.2f);
    EXPECT_TRUE(s.failed());
    EXPECT_FALSE(person->activeSelf());

    pr::Time::setTimeScale(1);
    s.level->ContinueWithHumanKilled();
    EXPECT_TRUE(person->activeSelf());
    // Kinematic parts no longer follow physics, but that alone would leave the man lying, so the
    // hips are also compared with their place before the shot.
    for (const auto& part : man->allPartsRigibody) EXPECT_TRUE(part->isKinematic);
    EXPECT_TRUE(pr::nearlyEqual(hips.transform().localPosition(), standing)) << "stands up again";
}

TEST(RayShot, ChainGivesWayAndIceTakesThreeHits) {
    RangeScene s;
    pr::SceneObject* link = s.box("Link", {0, RangeScene::kEyeHeight, 6}, {0.1f, 0.4f, 0.1f});
    link->tag = "Chain";
    link->addComponent<pr::Rigidbody>()->mass = 1;
    // The hinge holds the link at its top end, 0.2 above the centre of a box 0.4 high. The ten
    // frames that follow show that it hangs still, so the later drop is due to the shot.
    link->addComponent<pr::HingeJoint>()->anchor = {0, 0.2f, 0};
    s.frames(10);
    ASSERT_NEAR(link->transform().position().y, RangeScene::kEyeHeight, 0.05f);
    s.fire();
    s.seconds(0.5f);
    EXPECT_LT(link->transform().position().y, RangeScene::kEyeHeight - 0.5f);

    pr::SceneObject* ice = s.box("Ice", {0, RangeScene::kEyeHeight, 4}, {1, 1, 0.3f});
    ice->tag = "Ice";
    ice->addComponent<Ice>();  // 10 power, 4 a shot
    pr::Ref<pr::SceneObject> block = ice;
    s.fire();
    s.fire();
    s.frames(1);
    // 10 - 4 - 4 = 2, so the block survives two hits; the third takes more than is left and
    // destroys it.
    EXPECT_FLOAT_EQ(ice->getComponent<Ice>()->iceTotalPower, 2);
    s.fire();
    s.frames(1);
    EXPECT_FALSE(block);
}

TEST(Recoil, AccuracyBelowFullLeavesTheAimDisplaced) {
    RangeScene s;
    s.player->transform().setEulerAngles({5, 20, 0});
    s.frames(1);
    s.fire();  // the pistol: 1.5 degrees of kick, 70 percent accuracy
    s.seconds(0.6f);
    const pr::Vec3 e = s.player->transform().eulerAngles();
    // 70 percent of the kick is recovered within the wait and 30 percent stays: 1.5 x 0.3 = 0.45
    // degrees on each axis, giving 5.45 and 20.45.
    EXPECT_NEAR(e.x, 5 + 1.5f * 0.3f, 1e-3f);
    EXPECT_NEAR(e.y, 20 + 1.5f * 0.3f, 1e-3f);
}

TEST(Reload, FillsFromTheBulletsLeft) {
    // The bullets left include those in the magazine. After one shot it holds 4: with 12 left it
    // fills to 5, with 3 left it goes down to 3.
    for (auto [left, expected] : {std::pair{12, 5}, std::pair{3, 3}}) {
        RangeScene s;
        s.fire();
        s.frames(1);
        s.level->leftBullets = left;
        s.shooter->ReloadGun();
        EXPECT_GT(s.shooter->currentRelodingTime, 0);
        s.seconds(2.1f);
        EXPECT_EQ(s.shooter->currentMagazineSize, expected) << left;
    }
}

TEST(Reload, AFullMagazineDoesNothing) {
    RangeScene s;
    // The magazine starts full with 5, so the request must leave both the reload timer and the
    // gun's animation untouched.
    s.shooter->ReloadGun();
    EXPECT_LE(s.shooter->currentRelodingTime, 0);
    EXPECT_TRUE(s.gun->animatorController->isInState("Idle"));
}

} // namespace
