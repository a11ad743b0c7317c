/*
 * Keeps one focused button and a frame drawn around it. Each beginFrame turns the pad into at most
 * one step, moves the focus, drops it if its button has gone inactive, handles A and B, and places
 * the frame last so that it shows the outcome. The candidates are asked from ButtonShortcuts
 * whenever they are needed, so no button list is kept between frames. Focus and frame are held as
 * Refs and tested before use.
 */
#include "platform/ui/GamepadFocus.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace pr::ui {
namespace {

constexpr const char* kCanvasName = "GamepadFocus";

using Seen = ButtonShortcuts::SeenButton;

// A bright line on a dark band along each edge, seen over any button.
SceneObject* makeFrame(Runtime& rt, SceneObject& canvas) {
    SceneObject* frame = rt.createObject("Frame", &canvas);
    frame->addComponent<RectTransform>();
    struct Edge {
        Vec2 anchorMin, anchorMax, inward;
    };
    // Top, bottom, left and right edges in turn, with inward pointing to the middle of the frame.
    const Edge edges[] = {{{0, 1}, {1, 1}, {0, -1}}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {0, 1}, {1, 0}}, {{1, 0}, {1, 1}, {-1, 0}}};
    for (const Edge& e : edges)
        for (const auto& [thickness, colour] : {std::pair{14.0f, Color(0.05f, 0.05f, 0.08f, 0.9f)}, std::pair{6.0f, Color(1, 0.85f, 0.1f)}}) {
            auto* bar = rt.createObject("Edge", frame)->addComponent<RectTransform>();
            bar->anchorMin = e.anchorMin;
            bar->anchorMax = e.anchorMax;
            // The midpoint of the anchors puts the pivot on the frame's own edge, (0.5, 1) for the
            // top, so a bar grows inward from there.
            bar->pivot = (e.anchorMin + e.anchorMax) * 0.5f;
            const bool across = e.inward.x == 0;
            // The anchors already span the edge's full length, so only the thickness is added.
            bar->sizeDelta = across ? Vec2(0, thickness) : Vec2(thickness, 0);
            // Centres the thin bar in the thick one: 14 gives no shift, and 6 gives 4, leaving 4
            // units of dark band on either side.
            bar->anchoredPosition = e.inward * (14.0f - thickness) * 0.5f;
            auto* image = bar->object().addComponent<Image>();
            image->sprite = "rounded";
            image->color = colour;
            // Lets the pointer through to the button under the frame.
            image->raycastTarget = false;
        }
    return frame;
}

} // namespace

GamepadFocus& GamepadFocus::of(Runtime& runtime) {
    if (auto* existing = runtime.system<GamepadFocus>()) return *existing;
    return static_cast<GamepadFocus&>(runtime.addSystem(std::make_unique<GamepadFocus>()));
}

// The d-pad, or the left stick pushed past kStickPress, repeating while held.
Vec2 GamepadFocus::wantedMove() {
    const InputState& in = Input::state();
    Vec2 d(0);
    if (in.getGamepadButton(GamepadButton::DpadLeft)) d.x -= 1;
    if (in.getGamepadButton(GamepadButton::DpadRight)) d.x += 1;
    if (in.getGamepadButton(GamepadButton::DpadUp)) d.y += 1;
    if (in.getGamepadButton(GamepadButton::DpadDown)) d.y -= 1;
    const Vec2 stick(in.getGamepadAxis(GamepadAxis::LeftX), in.getGamepadAxis(GamepadAxis::LeftY));
    // The stick counts only when the d-pad gives nothing, which includes opposite buttons
    // cancelling out. It snaps to its stronger axis: (0.5, 0.4) has length 0.64 and becomes (1,
    // 0).
    if (d == Vec2(0) && glm::length(stick) >= kStickPress)
        d = std::abs(stick.x) > std::abs(stick.y) ? Vec2(std::copysign(1.0f, stick.x), 0) : Vec2(0, std::copysign(1.0f, stick.y));
    // Unscaled time keeps the repeat running at the same pace whatever the game's time scale.
    const float dt = Runtime::current() ? Runtime::current()->clock().unscaledDeltaTime() : 0.0f;
    // A changed direction acts at once and restarts the wait. Letting go also counts as a change,
    // so pushing the same way again moves without delay.
    if (d != heldDirection_) {
        heldDirection_ = d;
        repeatIn_ = kRepeatSeconds;
        return d;
    }
    if (d == Vec2(0) || (repeatIn_ -= dt) > 0) return Vec2(0);
    repeatIn_ = kRepeatSeconds;
    return d;
}

// The nearest seen button ahead in `direction`, sideways distance counting double.
void GamepadFocus::moveFocus(Vec2 direction) {
    const std::vector<Seen> seen = ButtonShortcuts::seenButtons();
    const Seen* from = nullptr;
    for (const Seen& s : seen)
        if (s.button == focused_.get()) from = &s;
    if (!from) {
        // A first move (or a focus that left) starts from the top-left seen button.
        const Seen* best = nullptr;
        // Scores the top edge minus the left edge: a top of 900 at left 100 scores 800 and beats a
        // top of 850 at left 400, which scores 450.
        for (const Seen& s : seen)
            if (!best || s.bounds.y + s.bounds.height - s.bounds.x > best->bounds.y + best->bounds.height - best->bounds.x)
                best = &s;
        // This move only places the focus and takes no step; with no button seen, the focus is
        // cleared.
        focused_ = best ? best->button : nullptr;
        return;
    }
    const Vec2 origin = from->bounds.centre();
    float bestCost = std::numeric_limits<float>::max();
    for (const Seen& s : seen) {
        const Vec2 offset = s.bounds.centre() - origin;
        const float ahead = glm::dot(offset, direction);
        // At least a pixel ahead is required, so buttons level with the current one are not
        // candidates for a move up or down.
        if (s.button == from->button || ahead <= 1) continue;
        // The cross product is the sideways distance. Moving right, a button 100 ahead and 60
        // aside costs 220 and loses to one straight ahead at 200. If nothing lies ahead, the focus
        // stays where it is.
        const float cost = ahead + 2 * std::abs(offset.x * direction.y - offset.y * direction.x);
        if (cost < bestCost) {
            bestCost = cost;
            focused_ = s.button;
        }
    }
}

// The frame over the focused button lives on a canvas of its own above every other.
void GamepadFocus::showFrame() {
    Runtime* rt = Runtime::current();
    if (!rt) return;
    if (!frame_ && focused_) {
        SceneObject* canvas = rt->createObject(kCanvasName);
        canvas->addComponent<Canvas>()->sortingOrder = kSortingOrder;
        rt->keepAlive(canvas);
        frame_ = makeFrame(*rt, *canvas);
    }
    if (!frame_) return;
    const bool shown = focused_ && focused_->isActiveAndEnabled();
    frame_->setActive(shown);
    if (!shown) return;
    const RectFrame canvas = RectTransform::frameOf(*frame_->parent());
    for (const Seen& s : ButtonShortcuts::seenButtons()) {
        if (s.button != focused_.get()) continue;
        auto* rect = frame_->getComponent<RectTransform>();
        // Button bounds are screen pixels, while the frame is laid out in its canvas's units.
        const Vec2 low = canvas.localPoint(s.bounds.min()), high = canvas.localPoint(s.bounds.max());
        rect->anchoredPosition = (low + high) * 0.5f;
        // Reaches 10 units past the button on each side, so a 200 by 60 button gets a 220 by 80
        // frame.
        rect->sizeDelta = (high - low) + Vec2(20);
    }
}

void GamepadFocus::beginFrame() {
    const InputState& in = Input::state();
    if (const Vec2 move = wantedMove(); move != Vec2(0)) moveFocus(move);
    // Comes before A is read, so a button that has gone inactive is not invoked.
    if (focused_ && !focused_->isActiveAndEnabled()) focused_ = nullptr;
    if (in.getGamepadButtonDown(GamepadButton::A) && focused_) focused_->onClick.invoke();
    if (in.getGamepadButtonDown(GamepadButton::B)) ButtonShortcuts::press(backNames);
    showFrame();
}

} // namespace pr::ui
