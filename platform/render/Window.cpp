#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace pr {
namespace {

void setContextAttributes(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

} // namespace

Window::Window(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a display: ") + SDL_GetError());
    // Every combination from the best down: multisampled desktop GL, plain
    // desktop GL, then the same for GLES.
    for (bool gles : {false, true}) {
        for (int samples : {config.msaaSamples, 0}) {
            if (samples < 0) continue;
            setContextAttributes(gles, samples);
            Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
            if (window_ && createContext(gles, samples)) {
                setVsync(config.vsync);
                return;
            }
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (samples == 0) break;
        }
    }
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL 3.3 or GLES 3.0 window: " + reason);
}

bool Window::createContext(bool gles, int samples) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return false;
    SDL_GL_MakeCurrent(window_, context_);
    gles_ = gles;
    int granted = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
    msaaSamples_ = samples > 0 ? granted : 0;
    if (msaaSamples_ > 0)
        glEnable(GL_MULTISAMPLE);
    return true;
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void Window::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::pumpEvents(const EventHandler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (handler) handler(event);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

} // namespace pr
