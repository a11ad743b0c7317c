/*
 * Creates an SDL window with a matching GL context and keeps the two as a pair. The constructor
 * starts SDL video, then open() makes a fresh window for each attempt and createContext()
 * completes it, recording what was granted; close() undoes a failed or unwanted pair. The other
 * calls pass straight to SDL on that window, except isSoftwareRenderer(), which asks the current
 * context and so needs one.
 */
#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace pr {
namespace {

void setContextAttributes(bool gles, int samples) {
    // Clears what an earlier attempt set. SDL reads these attributes when it creates the window
    // and context, so they must be set before both.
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
    const bool automatic = config.msaaSamples == WindowConfig::kAutoSamples;
    if (open(config, automatic ? 4 : std::max(config.msaaSamples, 0))) {
        // The renderer's name can be read only once a context exists, so the automatic choice
        // opens with 4 samples first and reopens with 0 on a software renderer. The second open()
        // may fail; window_ is then null and control falls through to the throw.
        if (automatic && msaaSamples_ > 0 && isSoftwareRenderer()) {
            close();
            open(config, 0);
        }
        if (window_) {
            setVsync(config.vsync);
            return;
        }
    }
    // Copied before SDL shuts down, which could replace the message. A throwing constructor runs
    // no destructor, so video is shut down here.
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL 3.3 or GLES 3.0 window: " + reason);
}

// Tries every combination from the best down: multisampled desktop GL,
// plain desktop GL, then the same for GLES.
bool Window::open(const WindowConfig& config, int samples) {
    for (bool gles : {false, true}) {
        for (int tried : {samples, 0}) {
            setContextAttributes(gles, tried);
            Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
            if (window_ && createContext(gles, tried))
                return true;
            // A window may exist without its context here; both go before the next attempt
            // overwrites the pointers.
            close();
            // With samples at 0 both entries are equal, so this skips an identical second try.
            if (tried == 0) break;
        }
    }
    return false;
}

bool Window::createContext(bool gles, int samples) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return false;
    SDL_GL_MakeCurrent(window_, context_);
    gles_ = gles;
    int granted = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
    // The driver may grant another count than was asked for, so the granted one is kept; an
    // attempt without multisampling reports 0.
    msaaSamples_ = samples > 0 ? granted : 0;
    if (msaaSamples_ > 0)
        glEnable(GL_MULTISAMPLE);
    return true;
}

// The context goes before its window. Nulling both makes a repeated call harmless, as when the
// destructor follows a reopen.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

Window::~Window() {
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isSoftwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, from which a std::string must not be built; an empty name
    // matches nothing and counts as hardware.
    std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos)
            return true;
    return false;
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

// SDL returns 0 on success. The interval belongs to the current context, so the constructor sets
// it after any reopen.
bool Window::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::pumpEvents(const EventHandler& handler) {
    SDL_Event event;
    // The queue is drained even with an empty handler; those events are dropped.
    while (SDL_PollEvent(&event))
        if (handler) handler(event);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

} // namespace pr
