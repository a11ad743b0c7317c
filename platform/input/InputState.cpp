/*
 * Gathers input events in pending_ and applies them in beginFrame, so that queries within a frame
 * see one steady picture. applyPendingEvents sends each event to the apply overload for its type,
 * which updates touches, buttons, axes or tilt, or puts it back in the queue when its channel has
 * already changed this frame. Finger 0 and the left mouse button stay in step because both go
 * through the finger overload. beginFrame has to run once per frame for pressed and released edges
 * to last one frame.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>

namespace pr {

using namespace inputevents;

namespace {

// Desktop mouse axes move 0.1 per pixel.
constexpr float mouseAxisPerPixel = 0.1f;

// What an event changes; each channel changes at most once per frame.
struct Channel {
    enum class Kind { Finger, MouseButton, Key, GamepadButton };
    Kind kind;
    int id;
    bool operator==(const Channel&) const = default;
};

std::optional<Channel> channelOf(const FingerEvent& e) { return Channel{Channel::Kind::Finger, e.fingerId}; }
std::optional<Channel> channelOf(const MouseButtonEvent& e) {
    // The left button shares finger 0's channel because it is applied as that finger; a click and
    // a touch by finger 0 cannot both change it in one frame.
    if (e.button == 0) return Channel{Channel::Kind::Finger, 0};
    return Channel{Channel::Kind::MouseButton, e.button};
}
std::optional<Channel> channelOf(const KeyEvent& e) { return Channel{Channel::Kind::Key, static_cast<int>(e.key)}; }
std::optional<Channel> channelOf(const GamepadButtonEvent& e) {
    return Channel{Channel::Kind::GamepadButton, static_cast<int>(e.button)};
}
// Catches the event types with no overload above, such as mouse moves, scrolling and pad axes.
// Without a channel they are applied at once and never deferred.
template <class Event>
std::optional<Channel> channelOf(const Event&) { return std::nullopt; }

// Moving does not change a finger's phase by itself: several moves fold into one frame.
bool changesPhase(const FingerEvent& e) { return e.kind != FingerEvent::Kind::Move; }
template <class Event>
bool changesPhase(const Event&) { return true; }

// The set lives as long as the program, so a wrong name polled every frame prints one line. A key
// and an axis of the same name count separately.
void reportUnknownOnce(std::string_view kind, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    const std::string what = std::string(kind) + " '" + std::string(name) + "'";
    if (reported.insert(what).second) std::cerr << "input: unknown " << what << '\n';
}

std::optional<Key> namedKey(std::string_view name) {
    const std::optional<Key> key = keyFromName(name);
    if (!key) reportUnknownOnce("key", name);
    return key;
}

}  // namespace

void InputState::feed(const SDL_Event& event) { translator_.translate(event, *this); }

void InputState::pointerDown(int fingerId, glm::vec2 position) {
    pending_.push_back(FingerEvent{FingerEvent::Kind::Down, fingerId, position});
}

void InputState::pointerMove(int fingerId, glm::vec2 position) {
    pending_.push_back(FingerEvent{FingerEvent::Kind::Move, fingerId, position});
}

void InputState::pointerUp(int fingerId, glm::vec2 position) {
    pending_.push_back(FingerEvent{FingerEvent::Kind::Up, fingerId, position});
}

void InputState::mouseMove(glm::vec2 position) { pending_.push_back(MouseMoveEvent{position}); }
void InputState::mouseButtonDown(int button) { pending_.push_back(MouseButtonEvent{button, true}); }
void InputState::mouseButtonUp(int button) { pending_.push_back(MouseButtonEvent{button, false}); }
void InputState::scroll(glm::vec2 delta) { pending_.push_back(ScrollEvent{delta}); }
void InputState::keyDown(Key key) { pending_.push_back(KeyEvent{key, true}); }
void InputState::keyUp(Key key) { pending_.push_back(KeyEvent{key, false}); }
void InputState::setTilt(glm::vec3 acceleration) { pending_.push_back(TiltEvent{acceleration}); }
void InputState::gamepadAxis(GamepadAxis axis, float value) { pending_.push_back(GamepadAxisEvent{axis, value}); }
void InputState::gamepadButtonDown(GamepadButton button) { pending_.push_back(GamepadButtonEvent{button, true}); }
void InputState::gamepadButtonUp(GamepadButton button) { pending_.push_back(GamepadButtonEvent{button, false}); }
void InputState::releaseAll() { pending_.push_back(ReleaseAllEvent{}); }

void InputState::setFocused(bool focused) {
    // Keys held at this moment may be let go while another window has the focus, with no event
    // arriving here. The release is queued like other events, while focused_ changes at once.
    if (!focused) releaseAll();
    focused_ = focused;
}

void InputState::setScreenSize(int width, int height) {
    screenSize_ = {std::max(1, width), std::max(1, height)};
}

// The order matters: last frame's edges and deltas are cleared before events set new ones, and the
// key axes step after the events so that a key pressed now already counts.
void InputState::beginFrame(float unscaledDt) {
    const float dt = std::max(0.0f, unscaledDt);  // also turns NaN into 0
    clock_ += dt;
    touches_.advanceFrame(clock_);
    keys_.clearEdges();
    mouseButtons_.clearEdges();
    padButtons_.clearEdges();
    mouseDelta_ = glm::vec2(0.0f);
    scrollDelta_ = glm::vec2(0.0f);
    applyPendingEvents();
    horizontal_.step(keys_, dt);
    vertical_.step(keys_, dt);
    tilt_.step(keys_, dt);
}

void InputState::applyPendingEvents() {
    // The queue is moved out first because the loop pushes deferred events into pending_, which
    // would otherwise grow while being iterated.
    const std::vector<InputEvent> events = std::move(pending_);
    pending_.clear();
    std::vector<Channel> changed;
    for (const InputEvent& event : events) {
        std::visit(
            [&](const auto& e) {
                const std::optional<Channel> channel = channelOf(e);
                // Take Down, Move and Up of finger 0 in one batch: Down is applied and marks the
                // channel, so Move and Up wait. In the next frame Move applies without marking it
                // and Up follows at once. Once a channel is marked, all its later events wait,
                // which keeps their order.
                if (channel && std::ranges::find(changed, *channel) != changed.end()) {
                    pending_.push_back(e);  // waits for the next frame, after its predecessor
                    return;
                }
                apply(e);
                if (channel && changesPhase(e)) changed.push_back(*channel);
            },
            event);
    }
}

// The tracker's result gates the mouse: when it returns false, the mouse position and button 0
// stay as they were.
void InputState::apply(const FingerEvent& event) {
    const bool primary = event.fingerId == 0;
    switch (event.kind) {
        case FingerEvent::Kind::Down:
            if (touches_.begin(event.fingerId, event.position, clock_) && primary) {
                mousePosition_ = event.position;  // a new touch jumps; it does not move the mouse axes
                mouseButtons_.press(0);
            }
            break;
        case FingerEvent::Kind::Move:
            if (touches_.move(event.fingerId, event.position, clock_) && primary) moveMouseTo(event.position);
            break;
        case FingerEvent::Kind::Up:
            if (touches_.end(event.fingerId, event.position, clock_) && primary) {
                moveMouseTo(event.position);
                mouseButtons_.release(0);
            }
            break;
    }
}

void InputState::apply(const MouseMoveEvent& event) { moveMouseTo(event.position); }

void InputState::apply(const MouseButtonEvent& event) {
    if (event.button == 0) {
        const auto kind = event.down ? FingerEvent::Kind::Down : FingerEvent::Kind::Up;
        // The finger overload presses or releases button 0 itself, so a left click also passes
        // through the touch tracker, at the current mouse position.
        apply(FingerEvent{kind, 0, mousePosition_});
    } else if (event.down) {
        mouseButtons_.press(static_cast<std::size_t>(event.button));
    } else {
        mouseButtons_.release(static_cast<std::size_t>(event.button));
    }
}

void InputState::apply(const ScrollEvent& event) { scrollDelta_ += event.delta; }

void InputState::apply(const KeyEvent& event) {
    if (event.down) keys_.press(index(event.key));
    else keys_.release(index(event.key));
}

void InputState::apply(const TiltEvent& event) { tilt_.setReading(event.acceleration); }

void InputState::apply(const GamepadAxisEvent& event) {
    // Triggers run from 0 to 1 and sticks from -1 to 1, so a trigger reading of -0.2 becomes 0.
    // Non-finite values are caught separately since clamp would let NaN through.
    const float low = event.axis == GamepadAxis::LeftTrigger || event.axis == GamepadAxis::RightTrigger ? 0.0f : -1.0f;
    padAxes_[static_cast<std::size_t>(event.axis)] = std::isfinite(event.value) ? std::clamp(event.value, low, 1.0f) : 0.0f;
}

void InputState::apply(const GamepadButtonEvent& event) {
    if (event.down) padButtons_.press(static_cast<std::size_t>(event.button));
    else padButtons_.release(static_cast<std::size_t>(event.button));
}

void InputState::apply(const ReleaseAllEvent&) {
    touches_.cancelAll();
    keys_.releaseAll();
    mouseButtons_.releaseAll();
    padButtons_.releaseAll();
    // Axis values persist until their next event, so a stick held during the release has to be
    // zeroed here.
    padAxes_.fill(0.0f);
}

void InputState::moveMouseTo(glm::vec2 position) {
    // Added up, as several moves can arrive in a frame: x going from 100 to 110 to 125 gives 25,
    // which getAxis reports as 2.5.
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
}

DeviceType InputState::deviceType() const {
    return translator_.touchIsOnlyPointer() ? DeviceType::Handheld : DeviceType::Desktop;
}

bool InputState::getMouseButton(int button) const {
    return button >= 0 && mouseButtons_.held(static_cast<std::size_t>(button));
}

bool InputState::getMouseButtonDown(int button) const {
    return button >= 0 && mouseButtons_.pressed(static_cast<std::size_t>(button));
}

bool InputState::getMouseButtonUp(int button) const {
    return button >= 0 && mouseButtons_.released(static_cast<std::size_t>(button));
}

bool InputState::getKey(std::string_view name) const {
    const std::optional<Key> key = namedKey(name);
    return key && getKey(*key);
}

bool InputState::getKeyDown(std::string_view name) const {
    const std::optional<Key> key = namedKey(name);
    return key && getKeyDown(*key);
}

bool InputState::getKeyUp(std::string_view name) const {
    const std::optional<Key> key = namedKey(name);
    return key && getKeyUp(*key);
}

// A touch by finger 0 counts too, since it presses button 0; pad buttons do not.
bool InputState::anyKeyDown() const { return keys_.anyPressed() || mouseButtons_.anyPressed(); }

float InputState::getAxis(std::string_view name) const { return axis(name, false).value_or(0.0f); }

float InputState::getAxisRaw(std::string_view name) const { return axis(name, true).value_or(0.0f); }

// Mouse axes ignore raw and are not scaled by frame time.
std::optional<float> InputState::axis(std::string_view name, bool raw) const {
    if (name == "Horizontal") return raw ? horizontal_.raw() : horizontal_.value();
    if (name == "Vertical") return raw ? vertical_.raw() : vertical_.value();
    if (name == "Mouse X") return mouseDelta_.x * mouseAxisPerPixel;
    if (name == "Mouse Y") return mouseDelta_.y * mouseAxisPerPixel;
    reportUnknownOnce("axis", name);
    return std::nullopt;
}

}  // namespace pr
