/*
 * Pulls the six clip planes out of a combined matrix once, then tests each sphere with one dot
 * product per plane. Spheres must be in the space that matrix maps from, which placed() reaches by
 * applying a model matrix first.
 */
#include "platform/render/Frustum.h"

#include <algorithm>

namespace pr {

Frustum::Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m); // rows of m as columns
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = t[3] + t[axis];
        planes_[axis * 2 + 1] = t[3] - t[axis];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        // Dividing all four components turns the plane equation into a true distance, comparable
        // with a radius.
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

BoundingSphere BoundingSphere::placed(const glm::mat4& model, glm::vec3 centre, float radius) {
    // The longest axis decides under uneven scale: scales of 1, 2 and 3 turn a radius of 2 into 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(centre, 1.0f)), radius * scale};
}

} // namespace pr
