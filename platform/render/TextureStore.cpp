/*
 * Owns OpenGL textures and gives callers numeric handles for them. Loading a file goes through the
 * same creation path as an image in memory, and lookups turn a handle back into a GL name or a
 * size until it is released. Ids count up from 1 instead of being recycled on release, so a stale
 * handle finds nothing. Creating, releasing and destroying need the GL context to be current.
 */
#include "platform/render/TextureStore.h"

#include <cstdio>
#include <stdexcept>

namespace pr {

TextureStore::~TextureStore() {
    for (auto& [id, entry] : textures_)
        glDeleteTextures(1, &entry.name);
}

TextureHandle TextureStore::create(const Image& image, const TextureOptions& options) {
    if (image.empty())
        return {};
    Image upright = image;
    upright.flipVertically();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 upright.data());
    // Mipmaps are made here rather than by glGenerateMipmap: a software
    // rasteriser builds a blit shader for its first call, a tenth of a
    // second before the first frame.
    for (int level = 1; options.mipmaps && (upright.width() > 1 || upright.height() > 1); ++level) {
        // Halving runs down to 1 x 1 because a mipmapped filter needs the full chain; a 256 x 256
        // picture gets levels 1 to 8.
        upright = upright.halved();
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, upright.width(), upright.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, upright.data());
    }
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, so a texture without them would be incomplete
    // unless this is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    TextureHandle handle{nextId_++};
    // The size comes from the original image, as upright has shrunk to the last level by now.
    textures_.emplace(handle.id, Entry{name, {image.width(), image.height()}});
    return handle;
}

TextureHandle TextureStore::load(const std::string& path, const TextureOptions& options) {
    try {
        return create(Image::load(path), options);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return {};
    }
}

void TextureStore::release(TextureHandle texture) {
    // Unknown or already released handles are ignored.
    auto found = textures_.find(texture.id);
    if (found == textures_.end())
        return;
    glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
}

GLuint TextureStore::glName(TextureHandle texture) const {
    auto found = textures_.find(texture.id);
    return found == textures_.end() ? 0 : found->second.name;
}

glm::ivec2 TextureStore::size(TextureHandle texture) const {
    auto found = textures_.find(texture.id);
    return found == textures_.end() ? glm::ivec2(0) : found->second.size;
}

} // namespace pr
