#pragma once
// Puts the scene on screen. Renderers, cameras, the sun, scene lighting,
// particles and trails register while they are enabled under active objects.
// animate() moves particles and trails on in game time (headless runs too);
// render() draws every enabled camera by depth through the attached backend,
// and draws nothing without one. The UI system, added after this one, draws
// over the 3D views in its own render(); the program then ends the
// backend's frame, takes screenshots and swaps the window.
#include "platform/core/Runtime.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ModelPicture.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/StaticBatches.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pr {

class Camera;
class Light;
class MeshCache;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SceneLighting;
class TrailRenderer;

class RenderSystem : public System {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    // The runtime's render system, added (headless) on first use.
    static RenderSystem& of(Runtime& runtime);

    // The GPU backend to draw with; nullptr detaches it. It must outlive the attachment.
    void attach(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    MaterialLibrary& materials() { return materials_; }
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The frame's lighting: the first sun and scene lighting.
    Environment environment() const;
    // Everything the cameras see this frame (what render() submits).
    void collect(DrawList& list);
    int particleCount() const;
    // A picture of one model alone (ModelPicture.h), drawn at once; nullopt
    // without a backend or without a renderer under the model.
    std::optional<Image> renderPicture(const SceneObject& model, const PictureShot& shot);

    // Static renderers with opaque materials alone are merged; the rest draw one by one.
    void add(MeshRenderer* r);
    void remove(MeshRenderer* r);
    // Merged pieces of static renderers drawn last frame (before culling).
    int staticPieceCount() const { return statics_.pieceCount(); }
    void add(Camera* c) { cameras_.push_back(c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void add(Light* l) { lights_.push_back(l); }
    void remove(Light* l) { std::erase(lights_, l); }
    void add(SceneLighting* l) { lightings_.push_back(l); }
    void remove(SceneLighting* l) { std::erase(lightings_, l); }
    void add(ParticleSystem* p) { particles_.push_back(p); }
    void remove(ParticleSystem* p) { std::erase(particles_, p); }
    void add(TrailRenderer* t) { trails_.push_back(t); }
    void remove(TrailRenderer* t) { std::erase(trails_, t); }

    // Asked each frame before the cameras draw: true skips them all, as
    // something drawn over the whole screen afterwards hides them.
    void setScreenCover(std::function<bool()> covered) { screenCovered_ = std::move(covered); }

    void animate(float dt) override;
    void render() override;

private:
    TextureHandle spriteFor(int shape);

    Runtime& runtime_;
    MaterialLibrary materials_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<MeshUploader> uploader_;
    StaticBatches statics_;
    std::array<TextureHandle, 5> sprites_{};
    DrawList list_;
    std::function<bool()> screenCovered_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<SceneLighting*> lightings_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
};

} // namespace pr
