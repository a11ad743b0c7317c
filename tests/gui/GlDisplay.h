#pragma once
// The window, renderer and UI renderer a suite of display tests draws with,
// opened once per suite. Without a display it stays closed and says why, so
// the suite's tests can skip with that reason.
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

#include <glm/glm.hpp>

#include <memory>
#include <stdexcept>
#include <string>

struct GlDisplay {
    std::unique_ptr<pr::Window> window;
    std::unique_ptr<pr::Renderer> renderer;
    std::unique_ptr<pr::UiRenderer> ui;
    std::string skipReason;

    void open(const char* title, int width, int height, int samples) {
        try {
            window = std::make_unique<pr::Window>(pr::WindowConfig{title, width, height, false, false, samples});
            renderer = std::make_unique<pr::Renderer>();
            ui = std::make_unique<pr::UiRenderer>(renderer->textures());
        } catch (const std::runtime_error& error) {
            skipReason = error.what();
            close();
        }
    }
    void close() {
        ui.reset();
        renderer.reset();
        window.reset();
    }
    bool isOpen() const { return window != nullptr; }

    // A screenshot's pixel, counted from the bottom-left as GL does.
    static glm::ivec4 at(const pr::Image& image, int x, int yFromBottom) {
        return glm::ivec4(image.pixel(x, image.height() - 1 - yFromBottom));
    }
};
