#pragma once
// Building blocks of the services' full-screen overlays, made in code so
// they work in any scene: one kept-alive canvas above the game, panels,
// pictures, labels and buttons laid out at the 1920x1080 reference size.
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace pr {

class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}

class OverlayWidgets {
public:
    // The overlay canvas (created on first use, kept alive); nullptr without a runtime.
    static SceneObject* root();
    // A panel of the overlay canvas by name that is not on its way out, or nullptr.
    static SceneObject* find(const std::string& name);

    // A full-screen panel under the canvas: a dimmed backdrop that swallows taps.
    static SceneObject* screen(const std::string& name, Color backdrop);
    // A widget of `size` centred at `position` from the parent's centre.
    static SceneObject* box(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size);
    // A widget covering the parent, inset by `inset` on every side.
    static SceneObject* fill(SceneObject& parent, const std::string& name, float inset = 0);

    static ui::Image& image(SceneObject& object, const std::string& sprite, Color color, float cornerRadius = 0);
    static ui::Text& text(SceneObject& object, const std::string& text, int fontSize, Color color);
    // A rounded button with a label (or an "icon:" picture when the label starts so).
    static SceneObject* button(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& label, Color color, std::function<void()> onClick);

    // Removes a panel at the end of the frame.
    static void close(SceneObject* panel);

    static constexpr int kSortingOrder = 1000;
};

} // namespace pr
