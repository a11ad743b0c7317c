#pragma once
// The ears of the scene, on the camera: positional AudioSources (`spatial`)
// are heard from here. The most recently enabled listener is the one heard.
#include "platform/core/Component.h"

namespace pr {

struct ListenerPose {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 velocity{0};  // metres per second, for the doppler shift
};

// How a positional sound reaches the listener.
struct SpatialMix {
    float gain = 1;   // falls with distance: full inside minDistance, silent beyond maxDistance
    float pan = 0;    // -1 left .. +1 right
    float pitch = 1;  // doppler: above 1 while source and listener close in
};

SpatialMix spatialise(const ListenerPose& ears, const Vec3& source, const Vec3& sourceVelocity,
                      float minDistance, float maxDistance);

class SoundListener : public Component {
public:
    // The pose of the listener heard now; nullptr when there is none.
    static const ListenerPose* current();

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    ListenerPose pose_;
    bool placed_ = false;
};

} // namespace pr
