#pragma once
// GPU textures by handle. Rows are uploaded bottom-up so that uv (0, 0) is
// the picture's bottom-left corner, matching the screen and mesh conventions.
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace pr {

struct TextureOptions {
    bool mipmaps = true;
    bool repeat = false; // wrap instead of clamping at the edges
};

class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    TextureHandle create(const Image& image, const TextureOptions& options = {});
    // A file that cannot be read is reported on stderr and gives an empty
    // handle, which draws as plain white.
    TextureHandle load(const std::string& path, const TextureOptions& options = {});
    void release(TextureHandle texture);

    GLuint glName(TextureHandle texture) const; // 0 for an unknown handle
    glm::ivec2 size(TextureHandle texture) const;

private:
    struct Entry {
        GLuint name;
        glm::ivec2 size;
    };
    std::unordered_map<std::uint32_t, Entry> textures_;
    std::uint32_t nextId_ = 1;
};

} // namespace pr
