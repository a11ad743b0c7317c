#pragma once
// An RGBA8 picture in memory, rows stored top to bottom as image files keep them.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pr {

class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    // Throws std::runtime_error naming the file and the reason.
    static Image load(const std::string& path);
    // Returns false (and reports why on stderr) when the file cannot be written.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }

    // (x, y) counts from the top-left corner.
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 colour);
    void flipVertically();
    // The next smaller mipmap level: half the size on each side (at least
    // 1), each pixel the average of the 2x2 it covers; an odd last row or
    // column is folded into its neighbour's average.
    Image halved() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace pr
