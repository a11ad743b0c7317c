#pragma once
// Where the on-screen driving controls sit, as the player arranged them:
// each control moved by an offset and sized from 50 to 150 %, the whole
// layout at an opacity and, for the left hand, mirrored left to right. It
// sits on the controls' root and reads the stored layout when it starts
// and on refresh(); moveControl() and resizeControl() store as they go.
//
// The movable controls are the children with a RectTransform of the root's
// `groups` (Pedals/Accelerate, Arrows/Left, Wheel/SteeringWheel, ...), named
// by their path below the root.
#include "platform/core/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class ControlLayout : public Component {
public:
    static constexpr std::string_view MirrorKey = "DriveLayoutMirror";    // 0, 1 left-handed
    static constexpr std::string_view OpacityKey = "DriveLayoutOpacity";  // percent, 30..100
    // + control path: "x y percent", the offset in reference pixels and the size.
    static constexpr std::string_view ControlKeyPrefix = "DriveLayout:";

    std::vector<std::string> groups{"Pedals", "Arrows", "Wheel"};
    // Groups that mirror as a whole, their controls keeping their order: the
    // steering arrows move to the other hand with left still on the left.
    std::vector<std::string> keepOrder{"Arrows"};

    void awake() override;
    void start() override;
    // Applies the stored layout again (after the settings changed it).
    void refresh();
    // The offset grows by `delta` reference pixels (before mirroring) and is stored.
    void moveControl(const std::string& path, Vec2 delta);
    // The size becomes `percent` of the original, kept within 50..150, and is stored.
    void resizeControl(const std::string& path, float percent);
    // Back to the original places and sizes (mirror and opacity stay).
    void resetControls();

    bool has(const std::string& path) const { return originals_.count(path) > 0; }
    float percentOf(const std::string& path) const;

private:
    struct Original {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool keepsOrder = false;
        float groupCentre = 0;  // x of the group's middle, for one that keeps its order
    };
    struct Placement {
        Vec2 offset{0.0f};
        float percent = 100;
    };
    std::map<std::string, Original> originals_;
    std::map<std::string, Placement> placements_;

    void apply();
    void store(const std::string& path) const;
};

// The touch layout editor: while open, dragging a control moves it instead
// of driving, and the editor's buttons size the control touched last (10 %
// a press), change the opacity, mirror the layout or reset it. The options
// open it with Open(), which holds the game still; Close() ends it and lets
// the game run on. It sits beside the ControlLayout.
class LayoutEditor : public Component {
public:
    Ref<SceneObject> panel;

    static bool editing() { return editing_; }
    // A control (its path below the layout's root) dragged by `screenDelta` pixels.
    void dragged(const std::string& path, Vec2 screenDelta);

    void Open();
    void Close();
    void Bigger();
    void Smaller();
    void MoreOpaque();
    void LessOpaque();
    void Mirror();
    void Reset();
    void onDisable() override;

private:
    static inline bool editing_ = false;
    float heldTimeScale_ = 1;
    std::string selected_ = "Pedals/Accelerate";
    ControlLayout* layout() const { return getComponent<ControlLayout>(); }
    void opacityBy(int percent);
};

// The path of a control below the root that holds the layout, or "".
std::string controlPath(const Component& control);

} // namespace pr
