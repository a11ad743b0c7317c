#pragma once
// Draws interpolated bodies between their poses before and after the latest
// fixed step, so they move smoothly at any frame rate, and gives the
// transforms their stepped poses back before game code or the next step
// reads them. A transform that game code moved in between keeps that pose.
#include "platform/core/Math.h"

#include <vector>

namespace pr {

class BulletBody;

class PoseInterpolator {
public:
    // Around each fixed step, once bodies have followed moved transforms;
    // `bodies` lists parents before children.
    void stepStarting(const std::vector<BulletBody*>& bodies);
    void stepFinished();
    // After the frame's updates: each body `fraction` of the way from its
    // pose before the latest step to the one after it.
    void draw(float fraction);
    // At the start of a frame, before steps and updates.
    void restore();
    // A body leaving the world stands at its stepped pose.
    void forget(BulletBody& body);

private:
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        bool operator==(const Pose&) const = default;
    };
    struct Track {
        BulletBody* body = nullptr;
        Pose before{}, after{}, drawn{};
        bool isDrawn = false;
        bool keep = false;  // scratch for the two-pass walks
    };
    std::vector<Track> tracks_;

    static Pose poseOf(const BulletBody& body);
    bool untouchedSinceDrawn(const Track& t) const;
};

} // namespace pr
