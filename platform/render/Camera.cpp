/*
 * Turns a camera's fields and transform into the matrices, pixel rectangle and clear settings the
 * renderer needs, and converts points between world, viewport and screen space. Conversions build
 * on each other: screen points become viewport points through pixelRect(), and viewport points
 * become world points through the inverse of projection times view. Nothing is cached, so a
 * changed field or screen size shows in the next call. A camera adds itself to the RenderSystem
 * when enabled and removes itself when disabled, and main() searches that list.
 */
#include "platform/render/Camera.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pr {

PR_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("near", &Camera::nearClipPlane);
    t.field("far", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("clear", &Camera::clear);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("rect", &Camera::rect);
}

Camera* Camera::main() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    for (Camera* camera : RenderSystem::of(*rt).cameras())
        if (camera->object().tag == "MainCamera") return camera;
    return nullptr;
}

Vec2 Camera::screenSize() const { return glm::max(Vec2(Input::state().screenSize()), Vec2(1.0f)); }

// Rounds the two edges rather than the width, so cameras that share an edge meet without a gap or
// overlap. On a screen 101 wide, the halves 0 to 0.5 and 0.5 to 1 become pixels 0 to 51 and 51 to
// 101. The size is at least one pixel, which keeps aspect() from dividing by zero.
glm::ivec4 Camera::pixelRect() const {
    const Vec2 screen = screenSize();
    const Vec2 low = glm::clamp(Vec2(rect.x, rect.y), Vec2(0.0f), Vec2(1.0f));
    const Vec2 high = glm::clamp(Vec2(rect.x + rect.z, rect.y + rect.w), Vec2(0.0f), Vec2(1.0f));
    const glm::ivec2 from = glm::round(low * screen);
    const glm::ivec2 to = glm::round(high * screen);
    return {from.x, from.y, std::max(to.x - from.x, 1), std::max(to.y - from.y, 1)};
}

float Camera::aspect() const {
    const glm::ivec4 r = pixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

Mat4 Camera::viewMatrix() const {
    // Left-handed: the camera looks along its +z.
    const Transform& tf = transform();
    return glm::lookAtLH(tf.position(), tf.position() + tf.forward(), tf.up());
}

Mat4 Camera::projectionMatrix() const {
    // The near plane must stay above zero and the far plane beyond it, or the matrix degenerates.
    // A near of 0.3 with a far of 0.1 gives a far plane at 0.6.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, std::max(farClipPlane, nearPlane * 2));
}

CameraView Camera::view() const {
    CameraView v;
    v.viewport = pixelRect();
    v.view = viewMatrix();
    v.projection = projectionMatrix();
    switch (clear) {
    case CameraClear::Sky: v.clear = ClearMode::Sky; break;
    case CameraClear::SolidColor: v.clear = ClearMode::SolidColor; break;
    case CameraClear::DepthOnly: v.clear = ClearMode::DepthOnly; break;
    case CameraClear::Nothing: v.clear = ClearMode::Nothing; break;
    }
    v.clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    return v;
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewportPoint) const {
    // A point on the far plane through the viewport point, then walked back to distance z.
    const Mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    const Vec2 ndc = Vec2(viewportPoint) * 2.0f - 1.0f;
    const Vec4 far = inverse * Vec4(ndc, 1.0f, 1.0f);
    const Vec3 eye = transform().position();
    const Vec3 through = Vec3(far) / far.w - eye;
    // Scale so the point lies `z` along the view direction, not along the ray.
    const float alongView = glm::dot(through, transform().forward());
    // The ray's length cancels out: if it covers 1000 along the view direction and z is 10, it is
    // scaled by 0.01. A z of 0 gives the eye itself.
    return eye + through * (viewportPoint.z / alongView);
}

Ray Camera::viewportPointToRay(Vec3 viewportPoint) const {
    const Vec3 eye = transform().position();
    // The z passed in is ignored. The near distance is used because it is above zero, so the point
    // differs from the eye and the direction can be normalised.
    const Vec3 onNear = viewportToWorldPoint({viewportPoint.x, viewportPoint.y, std::max(nearClipPlane, 1e-4f)});
    return {onNear, glm::normalize(onNear - eye)};
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    const glm::ivec4 r = pixelRect();
    const Vec2 viewport = (screenPoint - Vec2(r.x, r.y)) / Vec2(r.z, r.w);
    return viewportPointToRay({viewport, 0.0f});
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1.0f);
    const float distance = glm::dot(world - transform().position(), transform().forward());
    // w is zero for a point level with the eye, hence the tiny divisor. Behind the eye w is
    // negative and x and y come out mirrored, so check the sign of z before using them.
    const Vec2 ndc = Vec2(clip) / (clip.w != 0.0f ? clip.w : 1e-6f);
    return {ndc * 0.5f + 0.5f, distance};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const glm::ivec4 r = pixelRect();
    return {Vec2(r.x, r.y) + Vec2(v) * Vec2(r.z, r.w), v.z};
}

void Camera::onEnable() { RenderSystem::of(*Runtime::current()).add(this); }
void Camera::onDisable() { RenderSystem::of(*Runtime::current()).remove(this); }

} // namespace pr
