/*
 * Resolves a clip's curves against a hierarchy, then evaluates each at a given time and writes the
 * result to its target.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace pr {

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root) {
    for (const ClipCurve& c : clip.curves) {
        // Points into the clip's own curve list, so the clip must outlive this binding and keep
        // its curves in place.
        BoundCurve bound{&c.curve, {}};
        if (std::string err = BoundProperty::bind(root, c.path, c.property, bound.property); !err.empty()) {
            logWarning(clip.name + ": curve " + c.property.text + " on \"" + root.path() + "\": " + err);
            continue;
        }
        curves_.push_back(std::move(bound));
    }
}

void ClipBinding::sample(float time) {
    float values[BoundProperty::kMaxChannels];
    for (BoundCurve& c : curves_) {
        c.curve->evaluate(time, values);
        c.property.set(values);
    }
}

} // namespace pr
