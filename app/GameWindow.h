#pragma once
// The window side of the program: the SDL window with the 3D and UI
// renderers, its events into the input state (F11 toggles fullscreen, F12
// saves a screenshot in the data folder), pending screenshots and the swap.
#include "app/CommandLine.h"

#include <filesystem>
#include <memory>

namespace pr {

class InputState;
class Renderer;
class Runtime;
class UiRenderer;
class Window;

class GameWindow {
public:
    // Throws std::runtime_error when no window can be opened.
    GameWindow(const Options& options, std::filesystem::path dataDir);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The runtime's render and UI systems draw through this window until detached.
    void attach(Runtime& runtime);
    void detach(Runtime& runtime);

    // Feeds pending events to the input (a quit event asks the runtime to
    // quit) and tells it the drawable's size; call before the runtime's frame.
    void pumpEvents(InputState& input, Runtime& runtime);
    // Ends the drawn frame: saves the pending screenshots, then swaps.
    // False when a screenshot could not be written.
    bool present();
    // Follows the device setting (0 off, more on) when it changed.
    void applyVsync(int vSyncCount);

    Renderer& renderer() { return *renderer_; }

private:
    void handleKey(int key);

    std::filesystem::path dataDir_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    int vSyncCount_ = -1;
};

} // namespace pr
