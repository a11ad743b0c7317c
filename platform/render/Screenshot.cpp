/*
 * Copies the window's back buffer into an upright image, which save() then writes as a PNG.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

namespace pr {

Image Screenshot::capture(glm::ivec2 drawableSize) {
    Image image(drawableSize.x, drawableSize.y);
    if (image.empty())
        return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableSize.x, drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    image.flipVertically(); // GL rows run bottom-up
    std::uint8_t* pixels = image.data();
    // Starts at byte 3, the first pixel's alpha, and steps by whole pixels. Alpha left in the back
    // buffer would otherwise show up as transparency in the saved picture.
    for (std::size_t i = 3; i < static_cast<std::size_t>(image.width()) * image.height() * 4; i += 4)
        pixels[i] = 255;
    return image;
}

bool Screenshot::save(const std::string& path, glm::ivec2 drawableSize) {
    return capture(drawableSize).savePng(path);
}

} // namespace pr
