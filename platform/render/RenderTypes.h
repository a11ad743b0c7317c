#pragma once
// What a frame is made of: the plain data the caller fills and hands to the
// Renderer. Colours are sRGB as picked by eye; lighting happens in linear space.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace pr {

struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

struct Material {
    glm::vec4 baseColor{1.0f};              // alpha is the opacity of transparent items
    glm::vec3 emissionColor{0.0f};
    float emissionIntensity = 0.0f;
    float specularity = 0.3f;               // strength of highlights and reflections, 0..1
    float smoothness = 0.4f;                // 0 broad and dull .. 1 tight and mirror-like
    bool transparent = false;               // drawn after opaque items, blended, casts no shadow
    TextureHandle texture{};                  // none: the base colour alone
    bool operator==(const Material&) const = default;
};

struct DrawItem {
    MeshHandle mesh{};
    glm::mat4 model{1.0f};
    Material material{};
    bool castsShadows = true;    // transparent items never cast
    bool receivesShadows = true;
};

struct Sun {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -0.75f, 0.52f)); // the way the light travels
    glm::vec3 color{1.0f, 0.94f, 0.84f};
    float intensity = 1.3f;
    bool shadows = true;
};

// Sky-and-ground ambient light, picked by each surface's normal.
struct HemisphereLight {
    glm::vec3 skyColor{0.64f, 0.74f, 0.90f};
    glm::vec3 groundColor{0.50f, 0.45f, 0.38f};
    float intensity = 0.6f;
};

struct SkyGradient {
    glm::vec3 zenith{0.24f, 0.48f, 0.84f};
    glm::vec3 horizon{0.80f, 0.88f, 0.96f};
    glm::vec3 ground{0.55f, 0.58f, 0.60f};
};

struct Fog {
    bool enabled = true;
    glm::vec3 color{0.80f, 0.88f, 0.96f}; // the sky's horizon, so far things melt into it
    float start = 25.0f;
    float end = 140.0f;
};

struct Environment {
    Sun sun{};
    HemisphereLight ambient{};
    SkyGradient sky{};
    Fog fog{};
    float shadowDistance = 40.0f; // shadows cover the view up to this far
};

enum class BlendMode { Alpha, Additive };

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;        // world units, edge of the quad
    float rotation = 0.0f;    // degrees around the view axis
    glm::vec4 color{1.0f};
};

struct ParticleBatch {
    std::vector<Particle> particles{};
    BlendMode blend = BlendMode::Alpha;
    TextureHandle sprite{}; // none: a soft round dot
};

// A camera-facing ribbon through points listed from head to tail; width and
// colour run from the head values to the tail values.
struct Trail {
    std::vector<glm::vec3> points{};
    float headWidth = 0.2f;
    float tailWidth = 0.0f;
    glm::vec4 headColor{1.0f};
    glm::vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
    BlendMode blend = BlendMode::Alpha;
};

// Everything one camera sees in a frame.
struct DrawList {
    Environment environment{};
    std::vector<DrawItem> items{};
    std::vector<ParticleBatch> particles{};
    std::vector<Trail> trails{};

    void clear() {
        items.clear();
        particles.clear();
        trails.clear();
    }
};

enum class ClearMode {
    Sky,        // the environment's gradient sky
    SolidColor, // clearColor
    DepthOnly,  // keep what earlier views drew (overlays)
    Nothing,
};

struct CameraView {
    glm::ivec4 viewport{0, 0, 0, 0}; // x, y, width, height in drawable pixels from the bottom-left
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    ClearMode clear = ClearMode::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    double gpuMilliseconds = -1.0; // latest finished GPU timing, -1 before the first or without timer support
};

} // namespace pr
