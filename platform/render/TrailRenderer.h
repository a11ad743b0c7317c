#pragma once
// A ribbon left behind a moving object: points dropped as it moves live for
// `time` seconds of game time, narrowing and fading from head to tail.
#include "platform/core/Component.h"
#include "platform/render/RenderEnums.h"

#include <deque>

namespace pr {

class TrailRenderer : public Component {
public:
    float time = 0.5f;              // seconds a point stays
    float startWidth = 0.2f;        // at the head
    float endWidth = 0.0f;          // at the tail
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f; // the object moves this far before a new point drops
    bool emitting = true;
    BlendMode blend = BlendMode::Alpha;

    void clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    // Ages the points by `dt` seconds and drops one at the object if it moved far enough.
    void simulate(float dt);
    // The ribbon from the object (head) to the oldest point; false when too short to draw.
    bool trail(Trail& out) const;

    void onEnable() override;
    void onDisable() override;

private:
    struct Point {
        Vec3 position;
        float age;
    };
    std::deque<Point> points_; // newest first
};

} // namespace pr
