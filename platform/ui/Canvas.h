#pragma once
// A screen-space overlay. Its widgets are laid out in reference units
// (1920x1080 by default) scaled to the screen. By default (Expand) the scale
// is the smaller of the width and height ratios, so the whole reference
// area fits on any window shape and the canvas grows in the other direction
// for widgets anchored to its edges, as a phone game's UI scaler does;
// MatchWidthOrHeight blends the two ratios geometrically, matchWidthOrHeight
// 0 following the width, 1 the height. A canvas covers the whole screen; canvases draw
// by sortingOrder (higher on top), their widgets in hierarchy order (later
// children on top). A canvas under another canvas is part of that one.
#include "platform/core/Component.h"
#include "platform/ui/RectFrame.h"

namespace pr::ui {

enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The canvas rectangle (origin at its centre) and its map to the screen.
    RectFrame frame() const;
    // No canvas above this one.
    bool isRoot() const;

    // The drawable size in pixels, as the input state knows it.
    static Vec2 screenSize();

    void onEnable() override;
    void onDisable() override;
};

} // namespace pr::ui

PR_ENUM(pr::ui::ScreenMatchMode, "Expand", "MatchWidthOrHeight");
