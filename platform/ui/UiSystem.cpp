/*
 * Holds the list of canvases and paints them through the 2D renderer. render() sorts the root
 * canvases, lets WidgetWalker visit their widgets and draws each widget's graphics with a tint
 * made of graphic colour, button state and group alpha. coversScreen() makes the same walk without
 * drawing and serves the scene renderer as a callback. setRenderer() sets renderer_ and sprites_
 * together, so drawing can use both after testing one.
 */
#include "platform/ui/UiSystem.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/WidgetWalker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace pr::ui {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(Runtime& runtime) {
    if (auto* existing = runtime.system<UiSystem>()) return *existing;
    return static_cast<UiSystem&>(runtime.addSystem(std::make_unique<UiSystem>()));
}

void UiSystem::setRenderer(UiRenderer* renderer, TextureStore* textures) {
    // The old library goes first: its destructor releases textures into the store it was built
    // with, which must still exist here. Pictures from definePicture go with it and have to be
    // defined again.
    sprites_.reset();
    // Both are needed to draw, so one without the other counts as no renderer.
    renderer_ = renderer && textures ? renderer : nullptr;
    Runtime* rt = Runtime::current();
    // Both systems live as long as the runtime; the cover goes with the renderer.
    if (RenderSystem* scene = rt ? rt->system<RenderSystem>() : nullptr)
        scene->setScreenCover(renderer_ ? std::function<bool()>([this] { return coversScreen(); }) : nullptr);
    if (!renderer_) return;
    const std::filesystem::path content = rt ? rt->contentDir() : std::string();
    sprites_ = std::make_unique<SpriteLibrary>(*renderer_, *textures, (content / "sprites").string());
}

void UiSystem::definePicture(const std::string& sprite, const pr::Image& picture) {
    if (sprites_) sprites_->define(sprite, picture);
}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas added twice is kept once; otherwise it would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    // Only roots are listed, because the walk from a root also reaches the canvases nested under
    // it.
    for (Canvas* c : canvases_)
        if (c->isRoot()) out.push_back(c);
    // The stable sort keeps canvases of equal order in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiSystem::render() {
    if (!renderer_) return;
    renderer_->begin(glm::ivec2(Canvas::screenSize()));
    for (Canvas* canvas : canvasesInDrawOrder())
        WidgetWalker::walk(*canvas, [this](const WidgetVisit& visit) { drawWidget(visit); });
    renderer_->end();
}

// One widget must cover the screen alone: two opaque halves side by side do not count. A false
// answer merely means that the scene behind is not hidden.
bool UiSystem::coversScreen() const {
    if (!sprites_) return false;
    const Vec2 screen = Canvas::screenSize();
    bool covered = false;
    for (Canvas* canvas : canvasesInDrawOrder()) {
        WidgetWalker::walk(*canvas, [&](const WidgetVisit& visit) {
            // The walk cannot be stopped early, so once covered is set the remaining visits return
            // here. Clipped and turned widgets are left out because their bounds may be larger
            // than what they paint.
            if (covered || visit.clip || std::abs(visit.frame.screenRotation()) > 1e-4f) return;
            const Rect bounds = visit.frame.screenBounds();
            if (bounds.x > 0 || bounds.y > 0 || bounds.x + bounds.width < screen.x || bounds.y + bounds.height < screen.y)
                return;
            for (const Graphic* graphic : visit.object.getComponents<Graphic>())
                if (graphic->enabled() && (graphic->color * widgetTint(visit)).a >= 1.0f &&
                    graphic->paintsOpaqueRect(*sprites_))
                    covered = true;
        });
        if (covered) return true;
    }
    return false;
}

Color UiSystem::widgetTint(const WidgetVisit& visit) {
    const Button* button = visit.object.getComponent<Button>();
    const Color state = button && button->enabled() ? button->currentTint() : Color{};
    // Group alpha scales only the alpha channel; the button's colour passes unchanged.
    return state * Color{1.0f, 1.0f, 1.0f, visit.group.alpha};
}

void UiSystem::drawWidget(const WidgetVisit& visit) {
    // Graphics draw upright; a turned widget (a dial's hand) is turned as a whole.
    const float angle = visit.frame.screenRotation();
    // The same threshold as in coversScreen, so both agree on which widgets are turned.
    const bool turned = std::abs(angle) > 1e-4f;
    const RectFrame frame = turned ? visit.frame.upright() : visit.frame;
    for (const Graphic* graphic : visit.object.getComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        const Color tint = graphic->color * widgetTint(visit);
        if (tint.a <= 0.0f) continue;
        // The clip goes on before the rotation and comes off after it, since the two are nested
        // and must be undone in reverse order.
        if (visit.clip) renderer_->pushClip(*visit.clip);
        if (turned) renderer_->pushRotation(frame.screenCentre(), angle);
        graphic->draw(*renderer_, *sprites_, frame, tint);
        if (turned) renderer_->popRotation();
        if (visit.clip) renderer_->popClip();
    }
}

} // namespace pr::ui
