/*
 * Draws all random values from one generator, seeded from the system on first use and reseeded by
 * Random::seed for repeatable sequences.
 */
#include "platform/core/Random.h"

#include <random>

namespace pr {

namespace {
std::mt19937& engine() {
    static std::mt19937 e{std::random_device{}()};
    return e;
}
} // namespace

void Random::seed(std::uint32_t s) { engine().seed(s); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both of its ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    const float u = static_cast<float>(engine()() - engine().min()) / static_cast<float>(engine().max() - engine().min());
    return min + (max - min) * u;
}

float Random::value() { return range(0.0f, 1.0f); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        // Points in the square's corners are redrawn, which keeps the spread even over the disc.
        const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace pr
