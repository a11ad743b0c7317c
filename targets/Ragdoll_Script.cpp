/*
 * Lets a walking character fall and puts it back. Start finds the components and parts, sets the
 * upright state and records the starting place; EnableRagdoll then hands the body to physics, and
 * ResetCharacter undoes the fall using the recorded place. The object's own body is in the part
 * list too, so both switches skip it there and treat it separately.
 */
#include "targets/Ragdoll_Script.h"

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "targets/RagdollParts.h"

PR_COMPONENT(Ragdoll_Script) {
    t.field("thisCollider", &Ragdoll_Script::thisCollider);
    t.field("allParts", &Ragdoll_Script::allParts);
    t.field("thisRB", &Ragdoll_Script::thisRB);
    t.field("thisAnime", &Ragdoll_Script::thisAnime);
    t.field("rayLayer", &Ragdoll_Script::rayLayer);
    t.field("initPos", &Ragdoll_Script::initPos);
    t.field("initRot", &Ragdoll_Script::initRot);
    t.method("EnableRagdoll", &Ragdoll_Script::EnableRagdoll);
    t.method("DisableRagdoll", &Ragdoll_Script::DisableRagdoll);
    t.method("ResetCharacter", &Ragdoll_Script::ResetCharacter);
}

void Ragdoll_Script::start() {
    thisCollider = getComponent<pr::CapsuleCollider>();
    thisRB = getComponent<pr::Rigidbody>();
    thisAnime = getComponent<pr::Animator>();
    allParts = RagdollParts::collect(object());
    // Needs allParts and thisRB, so it comes after they are filled.
    DisableRagdoll();
    if (thisAnime) thisAnime->play("Walking");
    // Position is kept in world space but rotation in local space; ResetCharacter writes them back
    // through the matching setters.
    initPos = transform().position();
    initRot = transform().localEulerAngles();
}

bool Ragdoll_Script::isOwnBody(const pr::Rigidbody& part) const { return thisRB.get() == &part; }

void Ragdoll_Script::DisableRagdoll() {
    for (const auto& part : allParts) {
        if (!part || isOwnBody(*part)) continue;
        part->useGravity = false;
        RagdollParts::setTrigger(*part, true);
    }
    // With its rotation frozen, the main body cannot tip over while the character is upright.
    if (thisRB) thisRB->freezeRotationX = thisRB->freezeRotationY = thisRB->freezeRotationZ = true;
}

void Ragdoll_Script::EnableRagdoll() {
    // The capsule goes first, since it would otherwise overlap the parts that are about to become
    // solid.
    if (thisCollider) thisCollider->setEnabled(false);
    for (const auto& part : allParts) {
        if (!part || isOwnBody(*part)) continue;
        part->isKinematic = false;
        part->useGravity = true;
        RagdollParts::setTrigger(*part, false);
    }
    if (thisRB) {
        thisRB->freezeRotationX = thisRB->freezeRotationY = thisRB->freezeRotationZ = false;
        thisRB->isKinematic = false;
        thisRB->useGravity = true;
    }
    // A running animator would keep writing its own pose over the one physics gives.
    if (thisAnime) thisAnime->setEnabled(false);
}

void Ragdoll_Script::update() {
    if (pr::Input::getKeyDown(pr::Key::P)) EnableRagdoll();
}

void Ragdoll_Script::ApplyForce(pr::Rigidbody& r, pr::Vec3 dir) {
    // The body has to be dynamic before the push, as an impulse does nothing to a kinematic one.
    EnableRagdoll();
    r.addForce(kPushStrength * dir, pr::ForceMode::Impulse);
}

// The capsule comes back too, or the standing character would have nothing to stand on.
void Ragdoll_Script::ResetCharacter() {
    if (thisCollider) thisCollider->setEnabled(true);
    transform().setPosition(initPos);
    transform().setLocalEulerAngles(initRot);
    if (thisAnime) {
        thisAnime->setEnabled(true);
        thisAnime->play("Walk");
    }
    DisableRagdoll();
}
