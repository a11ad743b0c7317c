#pragma once
// A clip attached to the hierarchy it animates: each curve resolved once to
// the property it drives, so sampling is a walk over live targets. Curves
// whose object or component is missing are reported once and skipped.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/BoundProperty.h"

#include <string>
#include <vector>

namespace pr {

class SceneObject;

class ClipBinding {
public:
    ClipBinding(const AnimationClip& clip, SceneObject& root);
    // Writes every curve's value at `time` seconds into the clip.
    void sample(float time);

private:
    struct BoundCurve {
        const Curve* curve;
        BoundProperty property;
    };
    std::vector<BoundCurve> curves_;
};

} // namespace pr
