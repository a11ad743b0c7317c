#include "platform/render/SpriteGenerator.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Signed distance (in pixels) of a point from a rounded square centred at 0.
float roundedBoxDistance(glm::vec2 p, float half, float radius) {
    glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Alpha in [0,1] of the shape at a pixel centre p (pixels, origin at the middle)
// and v in [0,1] from bottom to top.
float coverage(SpriteShape shape, glm::vec2 p, float v, float size) {
    const float half = size * 0.5f;
    const float r = glm::length(p);
    auto edge = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    switch (shape) {
    case SpriteShape::Circle: return edge(r - (half - 1.0f));
    case SpriteShape::Ring: {
        float thickness = size * 0.1f;
        return edge(std::abs(r - (half - 1.0f - thickness * 0.5f)) - thickness * 0.5f);
    }
    case SpriteShape::RoundedBox: return edge(roundedBoxDistance(p, half - 1.0f, size * 0.25f));
    case SpriteShape::SoftDot: {
        float t = std::clamp(1.0f - r / half, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }
    case SpriteShape::Gradient: return 1.0f - v;
    }
    return 0.0f;
}

} // namespace

Image SpriteGenerator::make(SpriteShape shape, int size) {
    size = std::max(size, 4);
    Image image(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f - s * 0.5f, s * 0.5f - static_cast<float>(y) - 0.5f);
            float v = 1.0f - (static_cast<float>(y) + 0.5f) / s;
            float alpha = coverage(shape, p, v, s);
            image.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return image;
}

} // namespace pr
