/*
 * Steps towards one of two points each frame and swaps the goal on arrival.
 */
#include "targets/TransfromBetwenTwoPoint.h"

#include "platform/core/Time.h"

PR_COMPONENT(TransfromBetwenTwoPoint) {
    t.field("onePoint", &TransfromBetwenTwoPoint::onePoint);
    t.field("twoPoint", &TransfromBetwenTwoPoint::twoPoint);
    t.field("speed", &TransfromBetwenTwoPoint::speed);
    t.field("isOnePOintFollow", &TransfromBetwenTwoPoint::isOnePOintFollow);
}

void TransfromBetwenTwoPoint::update() {
    pr::Transform& t = transform();
    // The flag is settled before the goal is chosen, so a frame that begins at one point already
    // moves towards the other.
    if (pr::nearlyEqual(t.position(), onePoint)) isOnePOintFollow = false;
    if (pr::nearlyEqual(t.position(), twoPoint)) isOnePOintFollow = true;
    const pr::Vec3 goal = isOnePOintFollow ? onePoint : twoPoint;
    // The step stops at the goal instead of passing it, which lets the next frame's comparison
    // detect arrival.
    t.setPosition(pr::moveTowards(t.position(), goal, speed * pr::Time::deltaTime()));
}
