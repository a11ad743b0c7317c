/*
 * Keeps a queue of past positions and turns it into a ribbon for drawing. Simulation ages, expires
 * and adds points; building the ribbon leaves them alone and puts the object's current position in
 * front. The component is registered with the render system while enabled.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

namespace pr {

PR_COMPONENT(TrailRenderer) {
    t.field("time", &TrailRenderer::time);
    t.field("startWidth", &TrailRenderer::startWidth);
    t.field("endWidth", &TrailRenderer::endWidth);
    t.field("startColor", &TrailRenderer::startColor);
    t.field("endColor", &TrailRenderer::endColor);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("blend", &TrailRenderer::blend);
}

void TrailRenderer::simulate(float dt) {
    // All points age by the same step, so the oldest is at the back and expiry need look no
    // further.
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.back().age >= time) points_.pop_back();
    // With emission off, the existing points still age away.
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.front().position, here) >= minVertexDistance)
        points_.push_front({here, 0.0f});
}

bool TrailRenderer::trail(Trail& out) const {
    const Vec3 head = transform().position();
    out.points.clear();
    out.points.push_back(head);
    // A point just dropped sits where the object is; repeats are skipped because a segment of no
    // length has no direction.
    for (const Point& p : points_)
        if (p.position != out.points.back()) out.points.push_back(p.position);
    if (out.points.size() < 2) return false;
    out.headWidth = startWidth;
    out.tailWidth = endWidth;
    out.headColor = {startColor.r, startColor.g, startColor.b, startColor.a};
    out.tailColor = {endColor.r, endColor.g, endColor.b, endColor.a};
    out.blend = blend;
    return true;
}

void TrailRenderer::onEnable() { RenderSystem::of(*Runtime::current()).add(this); }

void TrailRenderer::onDisable() {
    RenderSystem::of(*Runtime::current()).remove(this);
    // Otherwise enabling it again elsewhere would stretch a ribbon across the gap.
    clear();
}

} // namespace pr
