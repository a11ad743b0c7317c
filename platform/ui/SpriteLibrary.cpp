/*
 * Resolves sprite names to drawable sprites and keeps the results. get() looks in cache_ first and
 * calls load() on a miss, which parses the name and fetches a texture from the renderer for a
 * shape or from the texture store for a file. define() puts a picture into the same cache, so
 * later lookups of that name find it. The library releases the textures of File entries, so the
 * store must outlive it.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/TextureStore.h"
#include "platform/render/UiRenderer.h"

#include <charconv>
#include <filesystem>

namespace pr::ui {
namespace {

constexpr std::string_view kIconPrefix = "icon:";

std::optional<SpriteShape> shapeNamed(std::string_view name) {
    if (name == "rounded") return SpriteShape::RoundedBox;
    if (name == "circle") return SpriteShape::Circle;
    if (name == "ring") return SpriteShape::Ring;
    if (name == "softdot") return SpriteShape::SoftDot;
    if (name == "gradient") return SpriteShape::Gradient;
    return std::nullopt;
}

} // namespace

std::optional<SpriteName> SpriteName::parse(std::string_view name) {
    SpriteName out;
    if (name.empty()) return out;
    // Shape names win over files: "circle" is the shape, while "circle.png" reaches the file case.
    if (auto shape = shapeNamed(name)) {
        out.kind = Kind::Shape;
        out.shape = *shape;
        return out;
    }
    if (name.starts_with(kIconPrefix)) {
        const std::string_view hex = name.substr(kIconPrefix.size());
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // The whole rest must be digits: "f0e7" gives 0xF0E7, while "f0g" stops at the g and is
        // refused. 0x10FFFF is the last Unicode codepoint.
        if (hex.empty() || error != std::errc() || end != hex.data() + hex.size() || value == 0 || value > 0x10FFFF)
            return std::nullopt;
        out.kind = Kind::Icon;
        out.codepoint = value;
        return out;
    }
    out.kind = Kind::File;
    out.file = std::string(name);
    return out;
}

SpriteLibrary::SpriteLibrary(UiRenderer& renderer, TextureStore& textures, std::string spritesDir)
    : renderer_(renderer), textures_(textures), spritesDir_(std::move(spritesDir)) {}

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, sprite] : cache_)
        if (sprite.kind == SpriteName::Kind::File) textures_.release(sprite.texture);
}

const Sprite& SpriteLibrary::get(const std::string& name) {
    auto it = cache_.find(name);
    // A failed load is cached as well, so its warning is not repeated on each draw. References
    // into an unordered_map survive later insertions, so the returned one stays valid.
    if (it == cache_.end()) it = cache_.emplace(name, load(name)).first;
    return it->second;
}

const Sprite& SpriteLibrary::define(const std::string& name, const Image& image) {
    Sprite& sprite = cache_[name];
    // A name new to the cache starts as Plain and has nothing to release; a loaded or defined
    // picture gives up its texture before it is replaced.
    if (sprite.kind == SpriteName::Kind::File) textures_.release(sprite.texture);
    // Clears what an earlier sprite left, such as the slice border of a shape.
    sprite = Sprite{};
    sprite.kind = SpriteName::Kind::File;
    sprite.texture = textures_.create(image, {.mipmaps = true});
    return sprite;
}

Sprite SpriteLibrary::load(const std::string& name) {
    const std::optional<SpriteName> parsed = SpriteName::parse(name);
    if (!parsed) {
        logWarning("UI sprite \"" + name + "\": an icon needs a hexadecimal codepoint such as icon:f0e7");
        return {};
    }
    Sprite sprite{parsed->kind, parsed->shape, {}, parsed->codepoint};
    if (parsed->kind == SpriteName::Kind::Shape) {
        sprite.texture = renderer_.sprite(parsed->shape);
        const bool round = parsed->shape == SpriteShape::Circle || parsed->shape == SpriteShape::Ring ||
                           parsed->shape == SpriteShape::SoftDot;
        if (round) sprite.sliceBorder = 0.5f;
    }
    if (parsed->kind == SpriteName::Kind::File) {
        std::filesystem::path path = std::filesystem::path(spritesDir_) / parsed->file;
        // "hero" becomes "hero.png"; "hero.jpg" stays as it is.
        if (!path.has_extension()) path += ".png";
        sprite.texture = textures_.load(path.string(), {.mipmaps = true});
        // As Plain, the entry is also passed over when textures are released.
        if (!sprite.texture) sprite.kind = SpriteName::Kind::Plain;
    }
    return sprite;
}

} // namespace pr::ui
