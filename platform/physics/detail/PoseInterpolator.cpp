/*
 * Keeps one track per interpolating body, rebuilt at each fixed step, so after several steps in a
 * frame only the last one is blended. The expected order is stepStarting, stepFinished, draw, then
 * restore before the next step; draw writes blended poses into the transforms and restore takes
 * them out again.
 */
#include "platform/physics/detail/PoseInterpolator.h"

#include "platform/physics/detail/BulletBody.h"

#include <algorithm>

namespace pr {

PoseInterpolator::Pose PoseInterpolator::poseOf(const BulletBody& body) {
    const Transform& t = body.rigidbody().transform();
    return {t.position(), t.rotation()};
}

void PoseInterpolator::stepStarting(const std::vector<BulletBody*>& bodies) {
    tracks_.clear();
    for (BulletBody* b : bodies)
        if (b->interpolates()) tracks_.push_back({.body = b, .before = poseOf(*b)});
}

void PoseInterpolator::stepFinished() {
    for (Track& t : tracks_) t.after = poseOf(*t.body);
}

// Both walks decide for every track before moving any: placing a parent
// moves its children, which must not read as game code moving them.
void PoseInterpolator::draw(float fraction) {
    // Bodies the step left in place need no drawing, and those moved since keep their new pose.
    for (Track& t : tracks_) t.keep = t.body->interpolates() && !(t.before == t.after) && !t.body->transformMoved();
    for (Track& t : tracks_) {
        if (!t.keep) continue;
        t.body->rigidbody().transform().setPosition(lerp(t.before.position, t.after.position, fraction));
        t.body->rigidbody().transform().setRotation(glm::slerp(t.before.rotation, t.after.rotation, fraction));
        // Read back instead of reusing the blend, so rounding in the transform cannot fail the
        // exact comparison in untouchedSinceDrawn.
        t.drawn = poseOf(*t.body);
        t.isDrawn = true;
    }
}

bool PoseInterpolator::untouchedSinceDrawn(const Track& t) const { return t.isDrawn && poseOf(*t.body) == t.drawn; }

void PoseInterpolator::restore() {
    for (Track& t : tracks_) t.keep = untouchedSinceDrawn(t);
    for (Track& t : tracks_) {
        if (t.keep) t.body->returnToRememberedPose();
        // Makes a second restore without a draw do nothing.
        t.isDrawn = false;
    }
}

void PoseInterpolator::forget(BulletBody& body) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.body == &body; });
    if (it == tracks_.end()) return;
    if (untouchedSinceDrawn(*it)) it->body->returnToRememberedPose();
    // Leaves no pointer to the departed body for later walks.
    tracks_.erase(it);
}

} // namespace pr
