/*
 * Keeps pixels as four bytes each in one vector, row after row without padding, so pixel (x, y)
 * starts at byte (y * width + x) * 4. Loading and saving go through stb with four channels, and
 * the smaller copy is averaged through the pixel accessors. Those accessors do no bounds check, so
 * callers must keep coordinates in range. The stb function bodies are compiled here as well, so no
 * other source of the same program should define those implementation macros.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace pr {

// Negative sizes become 0. The vector is sized from the clamped members, so they must stay
// declared before it.
Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], &fill, 4);
}

Image Image::load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; channels merely receives the
    // file's own count.
    stbi_uc* loaded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!loaded)
        throw std::runtime_error("cannot load image " + path + ": " + stbi_failure_reason());
    Image image(width, height);
    std::memcpy(image.pixels_.data(), loaded, image.pixels_.size());
    stbi_image_free(loaded);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty() || !stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        std::fprintf(stderr, "cannot write PNG %s (%dx%d)\n", path.c_str(), width_, height_);
        return false;
    }
    return true;
}

glm::u8vec4 Image::pixel(int x, int y) const {
    glm::u8vec4 colour;
    std::memcpy(&colour, &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4], 4);
    return colour;
}

void Image::setPixel(int x, int y, glm::u8vec4 colour) {
    std::memcpy(&pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4], &colour, 4);
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> scratch(row);
    // Rows are swapped from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays. With no rows, bottom starts at -1 and nothing is touched.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels_[top * row];
        std::uint8_t* b = &pixels_[bottom * row];
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

Image Image::halved() const {
    Image half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
    // Each smaller pixel covers the source pixels from its start up to the
    // next one's start; the last row and column reach the source's edge.
    const auto span = [](int i, int small, int large) {
        // Halving a side of 5 gives 2 pixels: the first covers 0 up to 2, the second 2 up to 5, so
        // no source pixel is skipped or counted twice.
        const int from = i * large / small;
        return std::pair(from, i + 1 == small ? large : (i + 1) * large / small);
    };
    for (int y = 0; y < half.height_; ++y) {
        const auto [y0, y1] = span(y, half.height_, height_);
        for (int x = 0; x < half.width_; ++x) {
            const auto [x0, x1] = span(x, half.width_, width_);
            glm::uvec4 sum(0);
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) sum += glm::uvec4(pixel(sx, sy));
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives
            // 12 / 4 = 3, where plain division would give 2.
            half.setPixel(x, y, glm::u8vec4((sum + count / 2) / count));
        }
    }
    return half;
}

} // namespace pr
