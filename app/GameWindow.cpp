/*
 * Owns the window, the 3D renderer and the UI renderer, and lends both renderers to the runtime's
 * systems. In a frame, pumpEvents first feeds SDL events to the input state; once the runtime has
 * drawn, present finishes the picture, saves requested screenshots and swaps. The systems get
 * plain pointers, so detach must run before this object goes if the runtime is still alive.
 */
#include "app/GameWindow.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

#include <ctime>

namespace pr {

GameWindow::GameWindow(const Options& options, std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.fullscreen = options.fullscreen;
    // The order matters: the renderer's configuration is fitted to the window, and the UI renderer
    // uses the 3D renderer's textures.
    window_ = std::make_unique<Window>(config);
    renderer_ = std::make_unique<Renderer>(RendererConfig::suitedTo(*window_));
    ui_ = std::make_unique<UiRenderer>(renderer_->textures());
}

GameWindow::~GameWindow() = default;

void GameWindow::attach(Runtime& runtime) {
    // The 3D system first, so the UI's render lands on top of the views.
    RenderSystem::of(runtime).attach(renderer_.get());
    ui::UiSystem::of(runtime).setRenderer(ui_.get(), &renderer_->textures());
}

void GameWindow::detach(Runtime& runtime) {
    if (auto* ui = runtime.system<ui::UiSystem>()) ui->setRenderer(nullptr, nullptr);
    if (auto* render = runtime.system<RenderSystem>()) render->attach(nullptr);
}

void GameWindow::pumpEvents(InputState& input, Runtime& runtime) {
    window_->pumpEvents([&](const SDL_Event& event) {
        if (event.type == SDL_QUIT) runtime.requestQuit();
        // Key repeats are skipped so that holding F11 does not flip the window back and forth; the
        // input state still receives them.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) handleKey(event.key.keysym.sym);
        input.feed(event);
    });
    // Read after the events, so a resize handled above counts in the same frame. The two sizes can
    // differ on high-density displays.
    const glm::ivec2 size = window_->size();
    const glm::ivec2 drawable = window_->drawableSize();
    input.setWindowSize(size.x, size.y);
    input.setScreenSize(drawable.x, drawable.y);
}

void GameWindow::handleKey(int key) {
    if (key == SDLK_F11) window_->toggleFullscreen();
    if (key == SDLK_F12) {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        // The stamp is eight digits, a dash and six digits, so 15 characters and the terminator
        // fit. Two presses within one second produce the same file name.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        std::error_code ignored; // a folder that cannot be made shows as the save's own error
        std::filesystem::create_directories(dataDir_, ignored);
        ScreenCapture::request((dataDir_ / (std::string("screenshot-") + stamp + ".png")).string());
    }
}

bool GameWindow::present() {
    renderer_->endFrame();
    bool saved = true;
    // Saved after the frame is finished and before the swap. A failed save does not stop the
    // others or the swap; it only turns the result false.
    for (const std::string& path : ScreenCapture::takeRequests()) {
        std::error_code ignored; // a missing folder shows as the save's own error
        if (std::filesystem::path(path).has_parent_path())
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        if (Screenshot::save(path, window_->drawableSize()))
            logInfo("screenshot saved: " + path);
        else
            saved = false;
    }
    window_->swap();
    return saved;
}

void GameWindow::applyVsync(int vSyncCount) {
    // Game::step calls this every frame, so the window is touched only when the count changes.
    // Counts of 1 and 2 both switch vsync on.
    if (vSyncCount == vSyncCount_) return;
    vSyncCount_ = vSyncCount;
    window_->setVsync(vSyncCount > 0);
}

} // namespace pr
