// Bottles breaking by collision, ice wearing down, the blast radius of a
// bottle, people's props, movers and the gun model's answers.
#include "shooting/RangeScene.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "shell/PlayerPrefHelper.h"
#include "targets/BarTander.h"
#include "targets/Bottle.h"
#include "targets/Boys_Animation_play.h"
#include "targets/ExplosionBottle.h"
#include "targets/Glow_Handler.h"
#include "targets/Ice.h"
#include "targets/TransfromBetwenTwoPoint.h"

#include <gtest/gtest.h>

using shooting_test::RangeScene;

namespace {

// Only the relative velocity is filled in, all of it along y, so its length equals `speed`. The
// tests pass this straight to a collision handler and so choose the impact speed exactly, with no
// bodies having to meet.
pr::Collision hitAt(float speed) {
    pr::Collision c;
    c.relativeVelocity = {0, speed, 0};
    return c;
}

TEST(BottleCollision, BreaksOnceJustAboveItsThreshold) {
    RangeScene s;
    pr::SceneObject* group = s.ahead("bottle_group", 8);
    s.frames(1);
    auto* bottle = group->find("Bottle")->getComponent<Bottle>();
    // The threshold itself is not enough: a hit at exactly `explosionForce` leaves the bottle
    // whole, and 0.01 more breaks it.
    bottle->onCollisionEnter(hitAt(bottle->explosionForce));
    EXPECT_FALSE(bottle->isExplod);
    bottle->onCollisionEnter(hitAt(bottle->explosionForce + 0.01f));
    // This hit is well above the first but lands on a bottle already broken, so the level's count
    // must stay at 1.
    bottle->onCollisionEnter(hitAt(20));
    EXPECT_TRUE(bottle->isExplod);
    EXPECT_EQ(s.level->shotBottles, 1);
}

TEST(BottleCollision, TwoBodiesStrikingTogetherReportOnce) {
    RangeScene s;
    pr::SceneObject* group = s.ahead("bottle_group", 8);
    // The rocks start at the same height and depth, 0.06 apart, so they fall side by side and
    // arrive together. This checks that two contacts on one bottle still add one to `shotBottles`.
    for (float x : {-0.03f, 0.03f}) {
        pr::SceneObject* rock = s.box("Rock", {x, 4, 8}, pr::Vec3(0.05f));
        rock->addComponent<pr::Rigidbody>()->mass = 2;
    }
    s.seconds(1);
    EXPECT_FALSE(group->find("Bottle"));
    EXPECT_EQ(s.level->shotBottles, 1);
}

TEST(BottleCollision, BlastLeavesFarPiecesAlone) {
    RangeScene s;
    pr::SceneObject* first = s.ahead("bottle_group", 8);
    s.frames(1);
    first->getComponent<ExplosionBottle>()->Explosion({0, 0, 0});
    s.frames(1);
    pr::SceneObject* pieces = first->find("CrackedHolder")->child(0);
    // A second bottle's blast far away leaves the first bottle's pieces alone.
    pr::SceneObject* second = pr::instantiate("bottle_group");
    second->transform().setPosition({6, 0, 8});
    s.seconds(0.3f);
    // The first bottle's pieces may still be moving from their own blast, so the position is taken
    // just before the second one and compared a single frame later. The 0.05 allows for that
    // drift, while a push from a blast 6 units to the side would show up as more.
    const pr::Vec3 before = pieces->child(0)->transform().position();
    second->getComponent<ExplosionBottle>()->Explosion({0, 0, 0});
    s.frames(1);
    const pr::Vec3 after = pieces->child(0)->transform().position();
    EXPECT_LT(glm::length(after - before), 0.05f);
    // The pieces must also remain free bodies, not frozen in place by the second blast.
    for (int i = 0; i < pieces->childCount(); ++i)
        EXPECT_FALSE(pieces->child(i)->getComponent<pr::Rigidbody>()->isKinematic);
}

TEST(IceBlock, ShotsAndKnocksWearItDown) {
    RangeScene s;
    pr::SceneObject* block = s.ahead("ice_block", 5);
    // The reference turns false once the block is destroyed, which the plain pointer cannot show.
    pr::Ref<pr::SceneObject> alive = block;
    auto* ice = block->getComponent<Ice>();
    ice->onCollisionEnter(hitAt(4));  // no faster than the minimum: ignored
    EXPECT_FLOAT_EQ(ice->iceTotalPower, 10);
    ice->onCollisionEnter(hitAt(5));
    EXPECT_FLOAT_EQ(ice->iceTotalPower, 5);
    // The block gets a frame in which to disappear, so the next check proves that 5 remaining
    // keeps it alive.
    s.frames(1);
    EXPECT_TRUE(alive);
    ice->onCollisionEnter(hitAt(5));  // 0 left: it would not survive a shot
    s.frames(1);
    EXPECT_FALSE(alive);
}

TEST(People, JugglersShowTheirOwnBottles) {
    RangeScene s;
    pr::SceneObject* man = pr::instantiate("person_man");
    // The type is changed while the man is inactive, so activating him already finds the
    // two-bottle juggling set.
    man->setActive(false);
    man->getComponent<Boys_Animation_play>()->animationType = Boys_Animation_play::Animations::TwoBottleJuggling;
    man->setActive(true);
    pr::SceneObject* bartender = pr::instantiate("bartender");
    s.frames(1);
    auto shown = [](pr::SceneObject* o, const char* name) { return o->find(name)->activeSelf(); };
    EXPECT_FALSE(shown(man, "Bottle1"));
    EXPECT_TRUE(shown(man, "Bottle2") && shown(man, "Bottle3"));
    EXPECT_TRUE(shown(bartender, "Bottle1") && shown(bartender, "Bottle2"));
    EXPECT_FALSE(shown(bartender, "Bottle3"));

    auto* tender = bartender->getComponent<BarTander>();
    // Changing the type at run time switches the animator state by the next frame, but does not
    // choose the props again.
    tender->change = BarTander::Animations::WalkCycle;
    s.frames(1);
    EXPECT_TRUE(tender->_animator->isInState("Walk_Cycle"));
    EXPECT_TRUE(shown(bartender, "Bottle1"));  // props of the old type stay
}

TEST(Movers, ShuttleOnOnePointAndGlowTurningBack) {
    RangeScene s;
    pr::SceneObject* o = s.rt.createObject("Shuttle");
    o->transform().setPosition({1, 2, 3});
    auto* shuttle = o->addComponent<TransfromBetwenTwoPoint>();
    // With both ends equal the path has zero length. A division by that length would give NaN,
    // which equals nothing, so the exact comparison below would catch it.
    shuttle->onePoint = shuttle->twoPoint = {1, 2, 3};
    s.frames(5);
    EXPECT_EQ(o->transform().position(), pr::Vec3(1, 2, 3));

    pr::SceneObject* lamp = s.rt.createObject("Lamp");
    lamp->addComponent<pr::MeshRenderer>();
    auto* glow = lamp->addComponent<Glow_Handler>();
    s.frames(1);
    // The step is added before the turn: 10 + 0.2 gives 10.2, which is shown unclamped, and the
    // direction becomes -1 for the following frames.
    glow->f = 10.0f;
    glow->glowSpeed = 10;  // 0.2 a frame
    s.frames(1);
    EXPECT_EQ(glow->direction, -1);
    EXPECT_NEAR(lamp->getComponent<pr::MeshRenderer>()->getFloat("_EmissionIntensity"), 10.2f, 1e-4f);
}

TEST(GunModel, UpgradeLevelsAndAnimations) {
    RangeScene s;
    EXPECT_EQ(s.gun->GetCapacityOfGun(), s.gun->Capacity[0]);  // nothing stored: level 0
    // The gun's answers follow the stored index at the time of the call, so the same gun object
    // moves from level 0 to level 2 without being recreated.
    PlayerPrefHelper::setGunUpgradeIndex(s.gun->GunName, 2);
    EXPECT_EQ(s.gun->GetCapacityOfGun(), s.gun->Capacity[2]);
    EXPECT_EQ(s.gun->GetAccuracy(), s.gun->Accuracy[2]);
    EXPECT_EQ(s.gun->currentUpgradeIndex, 2);

    // A reload of 2 seconds plays at 1 / 2 = 0.5 speed. Waiting 2.02 seconds goes just past its
    // end, when normal speed must be back.
    s.gun->ReloadTime[2] = 2;
    s.gun->reLoadAnimation();
    EXPECT_FLOAT_EQ(s.gun->animatorController->speed, 0.5f);
    s.seconds(2.02f);
    EXPECT_FLOAT_EQ(s.gun->animatorController->speed, 1);

    // The stored gun index picks the shooting state, not the gun object, which stays the same
    // here. Index 4 has a state of its own, and going on to 0 checks that the animator leaves it
    // again.
    for (auto [index, state] : {std::pair{4, "Shoot5ThGun"}, std::pair{0, "Shoot"}}) {
        pr::Prefs::setInt(PlayerPrefHelper::SELECTED_GUN_INDEX, index);
        s.gun->shootAnimationStart();
        s.frames(1);
        EXPECT_TRUE(s.gun->animatorController->isInState(state)) << index;
    }
}

} // namespace
