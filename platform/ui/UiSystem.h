#pragma once
// Keeps the enabled canvases and draws them each frame, after the 3D views:
// canvases by sortingOrder (equal orders in the order they were enabled),
// each one's widgets in hierarchy order. Without a renderer (headless runs)
// nothing draws, while layout, hits and events work the same.
#include "platform/core/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace pr {
class Image;
class TextureStore;
class UiRenderer;
}

namespace pr::ui {

class Canvas;
class SpriteLibrary;
struct WidgetVisit;

class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;

    // The runtime's UI system, added on first use.
    static UiSystem& of(Runtime& runtime);

    // The window's 2D renderer and the texture store its textures live in;
    // nullptr stops drawing. Sprite files come from the runtime's content folder.
    void setRenderer(UiRenderer* renderer, TextureStore* textures);

    // Image widgets naming `sprite` show this picture from now on; nothing
    // happens without a renderer, where nothing draws anyway.
    void definePicture(const std::string& sprite, const pr::Image& picture);

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Top-level enabled canvases, bottom one first.
    std::vector<Canvas*> canvasesInDrawOrder() const;

    void render() override;
    // Whether an opaque widget covers the whole screen this frame, so
    // nothing drawn before the canvases can be seen.
    bool coversScreen() const;

private:
    void drawWidget(const WidgetVisit& visit);
    // The colour each graphic of the widget is drawn with, before its own.
    static Color widgetTint(const WidgetVisit& visit);

    std::vector<Canvas*> canvases_;
    UiRenderer* renderer_ = nullptr;
    std::unique_ptr<SpriteLibrary> sprites_;
};

} // namespace pr::ui
