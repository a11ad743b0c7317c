// Frame cost of a showcase scene at 1280x720: a lit stand of about sixty
// primitives with shadows, glass, a particle burst with tracer trails, and a
// HUD with Chinese text, icons and a countdown dial. CPU submission, the wait
// for the GPU (glFinish) and the GPU timer query are reported apart.
// PRECINCT_RENDER_BENCH_PNG=<prefix> also saves each variant's last frame.
#include "JsonLine.h"

#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The matrices apply right to left: scale along the mesh's own axes, then yaw, then move. With
// scale 2, yaw 90 and position (3, 0, 0), the point (0.5, 0, 0) becomes (1, 0, 0), then (0, 0,
// -1), and ends at (3, 0, -1).
glm::mat4 placed(glm::vec3 at, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Alpha is fixed at 1, so a see-through material has to lower it afterwards, as the glass in
// buildStand does.
pr::Material paint(glm::vec3 colour, float smoothness = 0.35f, float specularity = 0.3f) {
    pr::Material m;
    m.baseColor = glm::vec4(colour, 1.0f);
    m.smoothness = smoothness;
    m.specularity = specularity;
    return m;
}

// Owns the scene's draw list and draws it with a borrowed renderer and UI renderer, which must
// both outlive it. The solid items are built once in the constructor; particles, trails and HUD
// are rebuilt from the time passed to each frame, so equal times give equal input.
class Showcase {
public:
    Showcase(pr::Renderer& renderer, pr::UiRenderer& ui) : renderer_(renderer), ui_(ui) {
        // Every mesh is uploaded before buildStand runs, because that puts the handles into the
        // draw list.
        ground_ = renderer.uploadMesh(pr::MeshData::plane({400, 400}));
        box_ = renderer.uploadMesh(pr::MeshData::box());
        sphere_ = renderer.uploadMesh(pr::MeshData::sphere(0.5f, 20, 14));
        cylinder_ = renderer.uploadMesh(pr::MeshData::cylinder(0.5f, 1.0f, 20));
        capsule_ = renderer.uploadMesh(pr::MeshData::capsule(0.5f, 2.0f, 16, 5));
        cone_ = renderer.uploadMesh(pr::MeshData::cone(0.5f, 1.0f, 20));
        buildStand();
    }

    // Draws one complete frame but does not present it; the caller swaps the window. The size must
    // have a non-zero height, since the aspect ratio divides by it.
    void frame(glm::ivec2 size, float time) {
        pr::CameraView view;
        // The eye swings between x = -5 and x = -1, one full swing taking 2 * pi / 0.2, about 31
        // s.
        glm::vec3 eye(std::sin(time * 0.2f) * 2.0f - 3.0f, 5.2f, -12.5f);
        view.view = glm::lookAtLH(eye, glm::vec3(0.0f, 1.2f, 1.5f), glm::vec3(0, 1, 0));
        // Left-handed like the view matrix, with depth from -1 to 1 as OpenGL's default clip space
        // expects. Casting the width first keeps the division in floats: 1280 / 720 gives 1.78,
        // not 1.
        view.projection = glm::perspectiveLH_NO(glm::radians(50.0f), static_cast<float>(size.x) / size.y, 0.1f, 300.0f);
        // Only the moving parts are cleared. Without this each frame would add two more particle
        // batches and three more trails to the last one's, and the cost would climb with the frame
        // count.
        list_.particles.clear();
        list_.trails.clear();
        addBurst(time);
        renderer_.beginFrame(size);
        renderer_.drawView(view, list_);
        // The HUD is drawn after the 3D view, inside the same beginFrame and endFrame pair, so its
        // cost belongs to the frame.
        ui_.begin(size);
        drawHud(size, time);
        ui_.end();
        renderer_.endFrame();
    }

private:
    void add(pr::MeshHandle mesh, const glm::mat4& model, const pr::Material& material) {
        list_.items.push_back({mesh, model, material});
    }

    // Must run only once per Showcase, as it appends to the item list and nothing clears that
    // list.
    void buildStand() {
        const glm::vec3 palette[] = {{0.91f, 0.36f, 0.32f}, {0.98f, 0.75f, 0.30f}, {0.33f, 0.63f, 0.86f},
                                     {0.45f, 0.76f, 0.50f}, {0.95f, 0.95f, 0.92f}, {0.56f, 0.46f, 0.80f}};
        add(ground_, glm::mat4(1.0f), paint({0.56f, 0.70f, 0.46f}, 0.15f, 0.1f));
        // Stepped stand: three tiers of pale stone.
        for (int tier = 0; tier < 3; ++tier) {
            // Each tier is 1.6 shallower and its centre lies 0.8 further back, half as much, so
            // the back faces line up at z = 5 while the fronts step from -1 to 0.6 to 2.2. The
            // tops are at 0.5, 1.0 and 1.5.
            float w = 12.0f - tier * 3.0f, d = 6.0f - tier * 1.6f;
            add(box_, placed({0, 0.25f + tier * 0.5f, 2.0f + tier * 0.8f}, {w, 0.5f, d}),
                paint(glm::vec3(0.86f - tier * 0.04f, 0.83f - tier * 0.04f, 0.78f - tier * 0.03f), 0.2f, 0.15f));
        }
        // A row of targets on posts across the lowest tier.
        for (int i = 0; i < 7; ++i) {
            float x = -4.5f + i * 1.5f;
            // A post 0.8 high centred at 0.9 spans 0.5 to 1.3: it stands on the lowest tier's top
            // and reaches into the disc, whose lower edge is at 1.15.
            add(cylinder_, placed({x, 0.9f, 0.0f}, {0.12f, 0.8f, 0.12f}), paint({0.35f, 0.34f, 0.36f}, 0.6f, 0.5f));
            // Read from the right: the cylinder is flattened along its axis to 0.12, then tipped
            // 90 degrees about x so that its flat face looks along z towards the camera, then
            // scaled by 0.9 and placed. Flattening after the turn would squash the wrong axis.
            add(cylinder_, placed({x, 1.6f, 0.0f}, {0.9f, 0.9f, 0.9f}) * glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0}) *
                               glm::scale(glm::mat4(1), {1, 0.12f, 1}),
                paint(palette[i % 2 == 0 ? 0 : 4], 0.45f));
        }
        // Props on the middle and top tiers.
        for (int i = 0; i < 24; ++i) {
            // Eight props to a row, three rows. Prop 13 is sixth in the second row: x = -4.2 + 5 *
            // 1.2 = 1.8, z = 3.2, colour 13 % 6 = 1 and shape 13 % 5 = 3, a capsule.
            float x = -4.2f + (i % 8) * 1.2f;
            float tierY = i < 16 ? 1.0f : 1.5f;
            float z = i < 8 ? 2.3f : i < 16 ? 3.2f : 3.9f;
            glm::vec3 colour = palette[i % 6];
            // Shapes cycle by five and colours by six, so a pairing would first repeat at prop 30,
            // beyond the 24 here. The height offsets are half the scaled height, such as 0.35 for
            // the 0.7 box, which puts the base at tierY. Only the box is turned, as yaw would not
            // show on the round shapes.
            switch (i % 5) {
            case 0: add(box_, placed({x, tierY + 0.35f, z}, glm::vec3(0.7f), i * 17.0f), paint(colour)); break;
            case 1: add(sphere_, placed({x, tierY + 0.4f, z}, glm::vec3(0.8f)), paint(colour, 0.75f, 0.45f)); break;
            case 2: add(cylinder_, placed({x, tierY + 0.45f, z}, {0.6f, 0.9f, 0.6f}), paint(colour, 0.5f)); break;
            case 3: add(capsule_, placed({x, tierY + 0.5f, z}, {0.45f, 0.5f, 0.45f}), paint(colour, 0.6f)); break;
            case 4: add(cone_, placed({x, tierY + 0.4f, z}, {0.7f, 0.8f, 0.7f}), paint(colour)); break;
            }
        }
        // Lamp posts with glowing heads at the stand's corners.
        for (float x : {-6.5f, 6.5f}) {
            // The post spans 0 to 3, and the head, 0.225 in radius at 3.15, overlaps its tip so
            // that no gap shows.
            add(cylinder_, placed({x, 1.5f, 0.5f}, {0.15f, 3.0f, 0.15f}), paint({0.25f, 0.26f, 0.30f}, 0.6f, 0.5f));
            pr::Material glow = paint({1.0f, 0.93f, 0.75f});
            glow.emissionColor = {1.0f, 0.85f, 0.55f};
            glow.emissionIntensity = 1.2f;
            add(sphere_, placed({x, 3.15f, 0.5f}, glm::vec3(0.45f)), glow);
        }
        // Crates and barriers in front.
        for (int i = 0; i < 8; ++i) {
            // Even places get a crate, each turned 22 degrees more than the crate before, and odd
            // places a barrier. Both are centred at half their height, so they rest on the ground
            // at y = 0.
            float x = -7.0f + i * 2.0f;
            if (i % 2 == 0)
                add(box_, placed({x, 0.4f, -2.5f}, glm::vec3(0.8f), i * 11.0f), paint({0.74f, 0.55f, 0.36f}, 0.25f));
            else
                add(capsule_, placed({x, 0.35f, -2.8f}, {0.35f, 0.35f, 0.35f}), paint({0.98f, 0.55f, 0.20f}, 0.5f));
        }
        // Glass: a screen in front of the targets and two display cases.
        pr::Material glass = paint({0.72f, 0.88f, 0.98f}, 0.95f, 0.9f);
        // Alpha sets how much shows through, and the flag below marks the material as transparent;
        // paint sets neither for glass.
        glass.baseColor.a = 0.22f;
        glass.transparent = true;
        add(box_, placed({-2.0f, 1.3f, -1.2f}, {2.4f, 1.6f, 0.06f}), glass);
        add(box_, placed({4.0f, 1.2f, -1.5f}, {1.1f, 1.3f, 1.1f}, 20.0f), glass);
        // The base and the ball inside the case are opaque but added after the glass, so the item
        // order does not separate opaque from transparent. The base shares the case's 20 degree
        // yaw to keep their sides parallel, and its top at 0.6 reaches just above the case's lower
        // edge at 0.55.
        add(box_, placed({4.0f, 0.3f, -1.5f}, {1.2f, 0.6f, 1.2f}, 20.0f), paint({0.30f, 0.32f, 0.38f}, 0.4f));
        add(sphere_, placed({4.0f, 1.05f, -1.5f}, glm::vec3(0.6f)), paint({0.98f, 0.78f, 0.25f}, 0.9f, 0.8f));
    }

    // Nothing is simulated or remembered: each particle's place, size and fade follow from its
    // index and the time. That keeps the particle count constant, at 240 sparks and 60 smoke
    // puffs, and makes runs comparable.
    void addBurst(float time) {
        pr::ParticleBatch sparks;
        sparks.blend = pr::BlendMode::Additive;
        pr::ParticleBatch smoke;
        const glm::vec3 origin(1.5f, 1.6f, 0.0f);
        for (int i = 0; i < 240; ++i) {
            float seed = static_cast<float>(i) * 12.9898f;
            // The sines scatter directions without a random generator, and the added 0.3 tilts
            // them upwards on the whole.
            glm::vec3 dir = glm::normalize(glm::vec3(std::sin(seed), std::cos(seed * 1.7f) * 0.8f + 0.3f, std::sin(seed * 2.3f)));
            // Age runs from 0 to 1 every 1 / 0.8 = 1.25 s. The index offsets it in seventeenths,
            // so births are spread out: at time 0 spark 5 already has age 5 / 17, about 0.29.
            float age = std::fmod(time * 0.8f + static_cast<float>(i % 17) / 17.0f, 1.0f);
            // Outward travel grows evenly with age while the drop grows with its square, which
            // bends the path as gravity would.
            glm::vec3 at = origin + dir * (age * 2.2f) + glm::vec3(0, -age * age * 1.2f, 0);
            // Sparks shrink from 0.15 to 0.03 and fade to nothing by age 1, so the jump back to
            // the origin is not seen.
            sparks.particles.push_back({at, 0.12f * (1.0f - age) + 0.03f, seed, {1.0f, 0.72f, 0.30f, 1.0f - age}});
            if (i % 4 == 0)
                smoke.particles.push_back({origin + dir * age * 0.9f + glm::vec3(0, age, 0), 0.5f + age * 0.9f, seed * 40.0f,
                                           {0.85f, 0.85f, 0.88f, 0.35f * (1.0f - age)}});
        }
        // Smoke goes in ahead of the sparks and keeps the batch's default blend mode; only the
        // sparks ask for additive.
        list_.particles.push_back(std::move(smoke));
        list_.particles.push_back(std::move(sparks));
        // The tracers do not use the time, so they are the same in each frame.
        for (int t = 0; t < 3; ++t) {
            pr::Trail tracer;
            tracer.blend = pr::BlendMode::Additive;
            tracer.headWidth = 0.08f;
            tracer.headColor = {1.0f, 0.9f, 0.6f, 1.0f};
            tracer.tailColor = {1.0f, 0.5f, 0.2f, 0.0f};
            for (int k = 0; k < 12; ++k) {
                // Dividing by 11, one less than the point count, makes the last point reach s = 1
                // exactly. The points then run from z = -4 to z = -8.5, back towards the camera.
                float s = static_cast<float>(k) / 11.0f;
                tracer.points.push_back({-1.0f + t * 1.8f - s * 0.6f, 1.4f + s * 0.15f + std::sin(s * 3.0f + t) * 0.05f, -4.0f - s * 4.5f});
            }
            list_.trails.push_back(std::move(tracer));
        }
    }

    // Rectangles are in pixels with y growing upwards from the bottom edge: the top bar sits at h
    // - 84 and the weapon strip at 20. Later calls are meant to lie over earlier ones, so panels
    // come before their text.
    void drawHud(glm::ivec2 size, float time) {
        const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
        const glm::vec4 panel{0.08f, 0.11f, 0.18f, 0.72f};
        const glm::vec4 accent{1.0f, 0.78f, 0.25f, 1.0f};
        pr::TextStyle title;
        title.size = 30;
        title.vertical = pr::VAlign::Middle;
        title.shadowOffset = {0, -2};

        // Top bar: level name, score, lives.
        ui_.rect({20, h - 84, 360, 64}, {.fill = panel, .cornerRadius = 18, .borderWidth = 2, .borderColor = {1, 1, 1, 0.18f}});
        // Styles are made by copying and changing a few fields, so the title's shadow and vertical
        // alignment carry over to the icons, hearts and cards. A change to the title reaches them
        // all.
        pr::TextStyle iconStyle = title;
        iconStyle.color = accent;
        iconStyle.horizontal = pr::HAlign::Centre;
        ui_.icon({30, h - 84, 56, 64}, U'\uF132', iconStyle); // shield
        ui_.text({90, h - 84, 280, 64}, "关卡 01 · 靶场", title);

        ui_.rect({w - 380, h - 84, 360, 64}, {.fill = panel, .cornerRadius = 18});
        ui_.icon({w - 370, h - 84, 56, 64}, U'\uF005', iconStyle); // star
        pr::TextStyle score = title;
        score.size = 34;
        ui_.text({w - 310, h - 84, 160, 64}, "12,480", score);
        pr::TextStyle hearts = iconStyle;
        hearts.size = 24;
        hearts.color = {0.95f, 0.35f, 0.35f, 1};
        // Three 40 pixel cells start at w - 150 and end at w - 30, inside the panel's right edge
        // at w - 20.
        for (int i = 0; i < 3; ++i)
            ui_.icon({w - 150 + i * 40.0f, h - 84, 40, 64}, U'\uF004', hearts);

        // Countdown dial: track ring, filled sweep, seconds in the middle.
        const pr::Rect dial{w * 0.5f - 60, h - 150, 120, 120};
        ui_.image(dial, {.texture = ui_.sprite(pr::SpriteShape::Circle), .tint = panel});
        ui_.image(dial, {.texture = ui_.sprite(pr::SpriteShape::Ring), .tint = {1, 1, 1, 0.2f}});
        // Falls from 1 towards 0 over 20 s and then starts again. As fmod stays below 1, the value
        // never reaches 0.
        float remaining = 1.0f - std::fmod(time * 0.05f, 1.0f);
        pr::ImageStyle sweep{.texture = ui_.sprite(pr::SpriteShape::Ring), .tint = accent};
        // The sweep uses the same ring sprite and rectangle as the faint track, so the filled part
        // covers it exactly.
        sweep.fill = {pr::FillMethod::Radial360, remaining, pr::FillOrigin::Top, true};
        ui_.image(dial, sweep);
        pr::TextStyle seconds;
        seconds.size = 44;
        seconds.horizontal = pr::HAlign::Centre;
        seconds.vertical = pr::VAlign::Middle;
        // Rounding up shows 60 down to 1 and never 0. At 5 s, remaining is 0.75 and the dial reads
        // 45.
        ui_.text(dial, std::to_string(static_cast<int>(std::ceil(remaining * 60.0f))), seconds);

        // Bottom: a strip of weapon cards clipped to its panel, and a fire button.
        const pr::Rect strip{20, 20, 560, 110};
        ui_.rect(strip, {.fill = panel, .cornerRadius = 20});
        // The clip is 10 pixels narrower than the panel on each side, from x = 30 to 570. It stays
        // in force until popClip, which has to come before the fire button or that would be cut
        // away too.
        ui_.pushClip({strip.x + 10, strip.y, strip.width - 20, strip.height});
        // Names and icons are matched by index, and the loop's count of five must fit both arrays.
        const char* names[] = {"手枪", "步枪", "霰弹枪", "狙击枪", "冲锋枪"};
        const char32_t icons[] = {U'\uF05B', U'\uF140', U'\uF0E7', U'\uF06E', U'\uF1E2'};
        // The strip slides 60 pixels in 3 s and jumps back. Some card is always cut by the clip:
        // unscrolled, the last spans 548 to 664 against the edge at 570.
        float scroll = std::fmod(time * 20.0f, 60.0f);
        for (int i = 0; i < 5; ++i) {
            pr::Rect card{strip.x + 16 + i * 128.0f - scroll, strip.y + 12, 116, 86};
            bool selected = i == 1;
            // The selected card swaps the scheme: accent fill with dark icon and label, where the
            // others have a faint white fill and white text.
            ui_.rect(card, {.fill = selected ? glm::vec4(accent.r, accent.g, accent.b, 0.95f) : glm::vec4(1, 1, 1, 0.12f),
                            .cornerRadius = 14});
            pr::TextStyle cardIcon = iconStyle;
            cardIcon.size = 30;
            cardIcon.color = selected ? panel : glm::vec4(1);
            cardIcon.vertical = pr::VAlign::Top;
            ui_.icon({card.x, card.y + 8, card.width, card.height - 14}, icons[i], cardIcon);
            pr::TextStyle label = cardIcon;
            label.size = 20;
            label.vertical = pr::VAlign::Bottom;
            // Icon and label use nearly the same rectangle and stay apart by alignment, one to the
            // top and one to the bottom. Lifting this one by 8 keeps the label off the card's
            // lower edge.
            ui_.text({card.x, card.y + 8, card.width, card.height}, names[i], label);
        }
        ui_.popClip();

        const pr::Rect fire{w - 170, 30, 140, 140};
        // The soft halo fills the whole 140 pixel square and comes first; the 110 pixel button is
        // inset by 15 on each side to stay centred on it.
        ui_.image(fire, {.texture = ui_.sprite(pr::SpriteShape::SoftDot), .tint = {0.95f, 0.3f, 0.25f, 0.5f}});
        ui_.image({fire.x + 15, fire.y + 15, 110, 110}, {.texture = ui_.sprite(pr::SpriteShape::Circle), .tint = {0.92f, 0.26f, 0.24f, 1}});
        pr::TextStyle fireIcon = iconStyle;
        fireIcon.size = 46;
        fireIcon.color = {1, 1, 1, 1};
        fireIcon.vertical = pr::VAlign::Middle;
        ui_.icon(fire, U'\uF05B', fireIcon);

        pr::TextStyle hint;
        hint.size = 22;
        hint.horizontal = pr::HAlign::Centre;
        hint.color = {1, 1, 1, 0.95f};
        // The hint has no panel behind it, so the dark outline is what sets it off from the 3D
        // scene.
        hint.outlineWidth = 2;
        hint.outlineColor = {0.05f, 0.08f, 0.15f, 0.8f};
        ui_.text({w * 0.5f - 300, h - 200, 600, 36}, "击中全部靶子，赢得三颗星！", hint);
    }

    pr::Renderer& renderer_;
    pr::UiRenderer& ui_;
    pr::MeshHandle ground_, box_, sphere_, cylinder_, capsule_, cone_;
    pr::DrawList list_;
};

// Times one variant of window and renderer settings. The window comes first because the renderer
// needs its OpenGL context, and as locals are destroyed in reverse, the context outlasts the
// objects that use it.
void BM_ShowcaseFrame(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    std::unique_ptr<pr::Window> window;
    try {
        // Held by pointer so that it can be created inside the try block and used after it. A
        // failure to open skips this variant with the error's text instead of ending the program.
        window = std::make_unique<pr::Window>(pr::WindowConfig{"render bench", 1280, 720, false, false, samples});
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    pr::Renderer renderer({.shadowResolution = static_cast<int>(state.range(1)),
                           .renderScale = static_cast<float>(state.range(2)) / 100.0f});
    pr::UiRenderer ui(renderer.textures());
    Showcase showcase(renderer, ui);
    const glm::ivec2 size = window->drawableSize();
    // Five untimed frames take the first-use costs, such as driver set-up, out of the figures.
    for (int warm = 0; warm < 5; ++warm) {
        showcase.frame(size, 0.0f);
        window->swap();
    }
    double submit = 0.0, wait = 0.0, present = 0.0, gpu = 0.0;
    int gpuSamples = 0;
    float time = 0.0f;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        showcase.frame(size, time);
        submit += millisecondsSince(start);
        Clock::time_point finishing = Clock::now();
        // Blocks until the GPU has finished the frame, so its remaining work is counted here and
        // not in the swap below. The three intervals do not overlap and can be added up.
        glFinish();
        wait += millisecondsSince(finishing);
        Clock::time_point swapping = Clock::now();
        window->swap();
        present += millisecondsSince(swapping);
        double frameGpu = renderer.lastFrameStats().gpuMilliseconds;
        // A negative value means no timer result, so such frames are left out and the average uses
        // its own count.
        if (frameGpu >= 0.0) {
            gpu += frameGpu;
            ++gpuSamples;
        }
        // Scene time advances by a fixed 1/60 s per frame whatever the frame took, so slow and
        // fast machines draw the same sequence.
        time += 1.0f / 60.0f;
    }
    if (const char* prefix = std::getenv("PRECINCT_RENDER_BENCH_PNG")) {
        // The back buffer is undefined after a swap, so the frame is drawn again and saved before
        // any other swap. With prefix "out" the first variant becomes
        // out-msaa4-shadow2048-scale100.png.
        showcase.frame(size, time);
        pr::Screenshot::save(std::string(prefix) + "-msaa" + std::to_string(state.range(0)) + "-shadow" +
                                 std::to_string(state.range(1)) + "-scale" + std::to_string(state.range(2)) + ".png",
                             size);
    }
    const double n = static_cast<double>(state.iterations());
    // Taken from the window rather than the argument, to report the sample count it actually has.
    state.counters["msaa"] = window->msaaSamples();
    state.counters["shadow_map"] = static_cast<double>(state.range(1));
    state.counters["render_scale"] = renderer.renderScale();
    state.counters["cpu_submit_ms"] = submit / n;
    state.counters["gpu_wait_ms"] = wait / n;
    state.counters["present_ms"] = present / n;
    state.counters["gpu_timer_ms"] = gpuSamples ? gpu / gpuSamples : -1.0;
    state.counters["frame_ms"] = (submit + wait + present) / n;
    // The inverse of the mean frame time: 8 ms gives 125.
    state.counters["fps"] = 1000.0 / ((submit + wait + present) / n);
    // Draw calls and triangles describe the last frame drawn, not an average.
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["triangles"] = renderer.lastFrameStats().triangles;
}
// Arguments: multisampling samples, shadow map resolution, 3D render scale in percent.
BENCHMARK(BM_ShowcaseFrame)
    ->Args({4, 2048, 100})
    ->Args({0, 2048, 100})
    ->Args({0, 1024, 100})
    ->Args({0, 1024, 50})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

PRECINCT_BENCH_MAIN();
