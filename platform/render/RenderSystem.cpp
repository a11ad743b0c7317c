/*
 * Gathers what the enabled components show into one draw list per frame and submits it once for
 * each camera. Components register as plain pointers, so they must be removed before they die. GPU
 * resources are made for the attached backend and given back when it is detached, while
 * registrations outlast the change. Without a backend the list can still be collected and
 * particles still move, but nothing is drawn.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SpriteGenerator.h"
#include "platform/render/TrailRenderer.h"

#include <algorithm>

namespace pr {
namespace {

// Lets the static batches upload and release meshes through an interface, without knowing the
// backend.
class RendererUploader : public MeshUploader {
public:
    explicit RendererUploader(Renderer& renderer) : renderer_(renderer) {}
    MeshHandle upload(const MeshData& mesh) override { return renderer_.uploadMesh(mesh); }
    void release(MeshHandle mesh) override { renderer_.releaseMesh(mesh); }

private:
    Renderer& renderer_;
};

// One transparent material keeps the whole renderer out of the merge.
bool mergeable(const MeshRenderer& r) {
    if (!r.isStatic) return false;
    for (const MaterialAsset* material : r.drawnMaterials())
        if (material->transparent) return false; // glass sorts back to front one object at a time
    return true;
}

} // namespace

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime), materials_(runtime.contentDir()) {}

// Detaching frees the GPU resources, so an attached backend must still be alive here.
RenderSystem::~RenderSystem() { attach(nullptr); }

RenderSystem& RenderSystem::of(Runtime& runtime) {
    if (RenderSystem* system = runtime.system<RenderSystem>()) return *system;
    return static_cast<RenderSystem&>(runtime.addSystem(std::make_unique<RenderSystem>(runtime)));
}

void RenderSystem::attach(Renderer* renderer) {
    if (renderer_) {
        // Everything is given back through the old backend before the pointer changes. The batches
        // go first because they need the uploader that is destroyed next.
        statics_.release(*uploader_);
        uploader_.reset();
        meshes_.reset();
        for (TextureHandle& sprite : sprites_) {
            if (sprite) renderer_->releaseTexture(sprite);
            sprite = {};
        }
    }
    renderer_ = renderer;
    if (renderer_) {
        meshes_ = std::make_unique<MeshCache>(*renderer_);
        uploader_ = std::make_unique<RendererUploader>(*renderer_);
    }
}

void RenderSystem::add(MeshRenderer* r) {
    // Decided once, at registration: a later change of the static flag or materials doesn't move
    // the renderer to the other list until it is removed and added again.
    if (mergeable(*r)) statics_.add(r);
    else renderers_.push_back(r);
}

void RenderSystem::remove(MeshRenderer* r) {
    if (meshes_) meshes_->forget(*r);
    // Tries both lists, since the renderer may no longer pass the test that placed it. Erasing a
    // missing pointer does nothing.
    statics_.remove(r);
    std::erase(renderers_, r);
}

TextureHandle RenderSystem::spriteFor(int shape) {
    // Sprites are made at first use and kept until detaching. A shape beyond the five slots
    // throws, and a backend must be attached.
    TextureHandle& sprite = sprites_.at(static_cast<std::size_t>(shape));
    if (!sprite) sprite = renderer_->uploadTexture(SpriteGenerator::make(static_cast<SpriteShape>(shape), 64));
    return sprite;
}

Environment RenderSystem::environment() const {
    Sun sun;
    // The earliest enabled light still registered wins; others are ignored until it is removed.
    if (lights_.empty()) {
        sun.intensity = 0.0f; // no sun in the scene: ambient light only
        sun.shadows = false;
    } else {
        sun = lights_.front()->sun();
    }
    if (lightings_.empty()) {
        Environment e;
        e.sun = sun;
        return e;
    }
    return lightings_.front()->environment(sun);
}

void RenderSystem::collect(DrawList& list) {
    // The list is reused between frames, so old items must go first. The environment isn't cleared
    // but overwritten.
    list.clear();
    list.environment = environment();
    for (const MeshRenderer* r : renderers_) {
        // Without a backend the items are still listed, with empty mesh handles; merged statics
        // are left out.
        const MeshHandle mesh = meshes_ ? meshes_->meshFor(*r) : MeshHandle{};
        const Mat4 model = r->transform().localToWorld();
        for (const MaterialAsset* material : r->drawnMaterials())
            list.items.push_back({mesh, model, material->toMaterial(), r->castShadows, r->receiveShadows});
    }
    if (uploader_) statics_.appendTo(list.items, *uploader_);
    for (const ParticleSystem* p : particles_)
        p->appendBatch(list.particles, renderer_ ? spriteFor(static_cast<int>(p->shape)) : TextureHandle{});
    Trail trail;
    for (const TrailRenderer* t : trails_)
        if (t->trail(trail)) list.trails.push_back(trail);
}

int RenderSystem::particleCount() const {
    int count = 0;
    for (const ParticleSystem* p : particles_) count += p->particleCount();
    return count;
}

void RenderSystem::animate(float dt) {
    for (ParticleSystem* p : particles_) p->simulate(dt);
    for (TrailRenderer* t : trails_) t->simulate(dt);
}

void RenderSystem::render() {
    if (!renderer_) return;
    // Comes before the cover check, so the frame is begun even when the cameras are skipped and
    // later drawing can go on top.
    renderer_->beginFrame(Input::state().screenSize());
    if (screenCovered_ && screenCovered_()) return;
    collect(list_);
    // Sorts a copy, as cameras() promises the order of enabling. The stable sort keeps that order
    // among equals: depths 1, 0, 1 draw as second, first, third.
    std::vector<Camera*> byDepth = cameras_;
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : byDepth) renderer_->drawView(camera->view(), list_);
}

} // namespace pr
