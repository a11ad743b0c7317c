#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_MouseButtonEvent;
struct SDL_TouchFingerEvent;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;
struct SDL_ControllerAxisEvent;
struct _SDL_GameController;

namespace pr {

class InputState;

// Turns SDL events into the input state's programmatic events: window
// coordinates (top-left origin) become drawable pixels from the bottom-left,
// the left mouse button becomes finger 0 unless a real finger is down, SDL
// fingers get small finger numbers, and SDL's synthetic mouse-from-touch and
// touch-from-mouse events are dropped so nothing arrives twice. It also
// remembers which kinds of pointer it has seen.
class SdlInputTranslator {
public:
    SdlInputTranslator() = default;
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;
    ~SdlInputTranslator();

    void translate(const SDL_Event& event, InputState& state);

    // Window size in SDL's mouse coordinates; set it when it differs from the
    // drawable size (high-density displays). Zero means "same as the screen".
    void setWindowSize(glm::ivec2 size) { windowSize_ = size; }

    // Opens the first accelerometer; needs SDL's sensor subsystem initialised.
    bool openAccelerometer();

    bool touchSupported() const;
    bool touchIsOnlyPointer() const { return touchSupported() && !mouseSeen_; }

private:
    glm::vec2 windowToPixels(int x, int y, const InputState& state) const;
    glm::vec2 fingerToPixels(const SDL_TouchFingerEvent& finger, const InputState& state) const;
    void translateMouseButton(const SDL_MouseButtonEvent& button, bool down, InputState& state);
    void translateFinger(const SDL_TouchFingerEvent& finger, InputState& state);
    void translateKey(const SDL_KeyboardEvent& key, InputState& state);
    void translateWindow(const SDL_WindowEvent& window, InputState& state);
    void translatePadAxis(const SDL_ControllerAxisEvent& axis, InputState& state);
    int freeFingerId() const;

    using SdlFinger = std::pair<std::int64_t, std::int64_t>;  // touch device, finger
    std::map<SdlFinger, int> fingers_;
    bool mouseHoldsFinger0_ = false;
    bool mouseSeen_ = false;
    bool touchSeen_ = false;
    // Which sides (bit 0 left, bit 1 right) hold Shift, Ctrl and Alt.
    std::array<unsigned, 3> modifierSides_{};
    glm::ivec2 windowSize_{0};
    int accelerometerId_ = -1;
    // Game controllers, opened as they are plugged in (once SDL's
    // game-controller subsystem runs) and closed with the translator.
    std::vector<_SDL_GameController*> pads_;
};

}  // namespace pr
