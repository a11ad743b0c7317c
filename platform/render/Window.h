#pragma once
// The SDL2 window and its OpenGL 3.3 core context (GLES 3.0 when desktop GL
// is missing). Multisampling is asked for and dropped silently if refused.
#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace pr {

struct WindowConfig {
    std::string title = "Precinct";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Samples per pixel; 0 turns multisampling off. The default picks 4 on a
    // GPU and none on a software rasteriser, where they cost more than a frame.
    int msaaSamples = kAutoSamples;
    static constexpr int kAutoSamples = -1;
};

class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Throws std::runtime_error when no display or context can be had.
    explicit Window(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen units, and in pixels of the drawable (differs on high-DPI screens).
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // Returns whether the driver accepted the change.
    bool setVsync(bool on);
    int msaaSamples() const { return msaaSamples_; }
    bool isGles() const { return gles_; }
    // Of the current GL context.
    static bool isSoftwareRenderer();

    // Hands every pending event to the handler.
    void pumpEvents(const EventHandler& handler);
    void swap();
    SDL_Window* handle() const { return window_; }

private:
    bool open(const WindowConfig& config, int samples);
    bool createContext(bool gles, int samples);
    void close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int msaaSamples_ = 0;
    bool gles_ = false;
};

} // namespace pr
