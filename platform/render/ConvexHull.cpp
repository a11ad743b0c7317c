/*
 * Builds the hull by starting from a tetrahedron of widely spread input points and adding the
 * points one at a time. Each point outside the current hull removes the faces it can see and is
 * joined to the rim of the hole they leave. The order in the constructor matters: the tolerance
 * comes first, then the tetrahedron with its interior point, which orients each later face. Faces
 * hold indices, so they mean something only together with the caller's point array.
 */
#include "platform/render/ConvexHull.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace pr {

ConvexHull::ConvexHull(std::span<const glm::vec3> points) : points_(points) {
    if (points.size() < 4)
        throw std::invalid_argument("convex hull needs at least four points");
    glm::vec3 low = points[0], high = points[0];
    for (glm::vec3 p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Tolerance scaled to the cloud so that near-coplanar points merge.
    epsilon_ = 1e-5f * std::max(glm::length(high - low), 1e-6f);
    buildTetrahedron();
    for (std::uint32_t i = 0; i < points.size(); ++i)
        addPoint(i);
}

void ConvexHull::buildTetrahedron() {
    const auto count = static_cast<std::uint32_t>(points_.size());
    std::uint32_t a = 0, b = 0, c = 0, d = 0;
    float best = 0.0f;
    for (std::uint32_t i = 1; i < count; ++i) {
        float dist = glm::length(points_[i] - points_[a]);
        if (dist > best) { best = dist; b = i; }
    }
    best = 0.0f;
    glm::vec3 ab = points_[b] - points_[a];
    for (std::uint32_t i = 0; i < count; ++i) {
        float area = glm::length(glm::cross(ab, points_[i] - points_[a]));
        if (area > best) { best = area; c = i; }
    }
    glm::vec3 planeNormal = glm::cross(ab, points_[c] - points_[a]);
    best = 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        float volume = std::abs(glm::dot(planeNormal, points_[i] - points_[a]));
        if (volume > best) { best = volume; d = i; }
    }
    float scale = glm::length(ab);
    // Each product is divided out by its base, so real distances meet the tolerance. With ab of
    // length 2 and c 0.5 off that line, the cross product has length 1, and d at height 0.25 gives
    // a best of 0.25.
    if (scale <= epsilon_ || glm::length(planeNormal) <= epsilon_ * scale ||
        best <= epsilon_ * glm::length(planeNormal))
        throw std::invalid_argument("convex hull points lie on one plane, line or point");

    // The hull only grows from here, so this centroid stays inside it. It has to be set before the
    // first makeFace.
    interior_ = (points_[a] + points_[b] + points_[c] + points_[d]) * 0.25f;
    faces_ = {makeFace(a, b, c), makeFace(a, b, d), makeFace(a, c, d), makeFace(b, c, d)};
}

ConvexHull::Face ConvexHull::makeFace(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    glm::vec3 normal = glm::normalize(glm::cross(points_[b] - points_[a], points_[c] - points_[a]));
    // Orient outward: away from a point known to be inside the hull.
    if (glm::dot(normal, points_[a] - interior_) < 0.0f)
        return {{a, c, b}, -normal};
    return {{a, b, c}, normal};
}

float ConvexHull::distanceAbove(const Face& face, glm::vec3 point) const {
    return glm::dot(face.normal, point - points_[face.corners[0]]);
}

void ConvexHull::addPoint(std::uint32_t index) {
    glm::vec3 point = points_[index];
    std::set<std::pair<std::uint32_t, std::uint32_t>> visibleEdges;
    std::vector<Face> kept;
    for (const Face& face : faces_) {
        // A point within the tolerance counts as lying on the face, which avoids sliver faces. The
        // tetrahedron's own corners also come through here and change nothing.
        if (distanceAbove(face, point) > epsilon_) {
            for (int i = 0; i < 3; ++i)
                visibleEdges.emplace(face.corners[i], face.corners[(i + 1) % 3]);
        } else {
            kept.push_back(face);
        }
    }
    if (visibleEdges.empty())
        return; // inside or on the hull
    // The horizon is every visible edge whose reverse edge is not visible.
    for (auto [from, to] : visibleEdges) {
        // Neighbouring faces run along their shared edge in opposite directions because makeFace
        // winds them alike. Two visible triangles sharing edge 1-2 hold both (1, 2) and (2, 1), so
        // that edge is dropped and the four outer ones each get a new face.
        if (!visibleEdges.contains({to, from}))
            kept.push_back(makeFace(from, to, index));
    }
    faces_ = std::move(kept);
}

} // namespace pr
