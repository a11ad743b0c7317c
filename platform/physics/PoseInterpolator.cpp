/*
 * Shows interpolating bodies between their poses before and after a fixed step, then puts them
 * back so the next step starts from the simulated pose. The calls need this order: stepStarting,
 * the step, stepFinished, draw, then restore before the next step. A body moved by other code in
 * between is left where that code put it.
 */
#include "platform/physics/PoseInterpolator.h"

#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace pr {

PoseInterpolator::Pose PoseInterpolator::poseOf(const Rigidbody& body) {
    return {body.transform().position(), body.transform().rotation()};
}

void PoseInterpolator::stepStarting(const std::vector<Rigidbody*>& bodies) {
    tracks_.clear();
    for (Rigidbody* b : bodies)
        if (b->interpolates()) tracks_.push_back({.body = b, .before = poseOf(*b)});
}

void PoseInterpolator::stepFinished() {
    for (Track& t : tracks_) t.after = poseOf(*t.body);
}

// Both walks decide for every track before moving any: placing a parent
// moves its children, which must not read as game code moving them.
void PoseInterpolator::draw(float fraction) {
    // A body that the step left in place needs no drawing, and one moved since then keeps its new
    // pose.
    for (Track& t : tracks_) t.keep = t.body->interpolates() && !(t.before == t.after) && !t.body->transformMoved();
    for (Track& t : tracks_) {
        if (!t.keep) continue;
        // With x going from 2 to 4, a fraction of 0.25 draws the body at 2.5.
        t.body->transform().setPosition(lerp(t.before.position, t.after.position, fraction));
        t.body->transform().setRotation(glm::slerp(t.before.rotation, t.after.rotation, fraction));
        // Read back from the transform, because untouchedSinceDrawn later compares exactly with
        // what the transform returns.
        t.drawn = poseOf(*t.body);
        t.isDrawn = true;
    }
}

bool PoseInterpolator::untouchedSinceDrawn(const Track& t) const { return t.isDrawn && poseOf(*t.body) == t.drawn; }

void PoseInterpolator::restore() {
    // Decided for all tracks first, since returning a parent would make its child differ from the
    // pose it was drawn in.
    for (Track& t : tracks_) t.keep = untouchedSinceDrawn(t);
    for (Track& t : tracks_) {
        if (t.keep) t.body->returnToRememberedPose();
        t.isDrawn = false;
    }
}

// Tracks hold plain pointers, so a body must be forgotten while it still exists. One that is not
// tracked is ignored.
void PoseInterpolator::forget(Rigidbody& body) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.body == &body; });
    if (it == tracks_.end()) return;
    if (untouchedSinceDrawn(*it)) it->body->returnToRememberedPose();
    tracks_.erase(it);
}

} // namespace pr
