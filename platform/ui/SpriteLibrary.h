#pragma once
// Turns an image widget's sprite name into something to draw:
//   ""                      plain colour
//   "rounded", "circle", "ring", "softdot", "gradient"   shapes drawn in code
//   "icon:f0e7"             a Font Awesome glyph by hexadecimal codepoint
//   anything else           an image file under content/sprites/ (".png" may be left out)
// Textures are loaded once; a name that cannot be used is reported once and
// draws as plain colour.
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteGenerator.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pr {
class Image;
class TextureStore;
class UiRenderer;
}

namespace pr::ui {

struct SpriteName {
    enum class Kind { Plain, Shape, Icon, File };
    Kind kind = Kind::Plain;
    SpriteShape shape = SpriteShape::RoundedBox;
    char32_t codepoint = 0;
    std::string file;

    // nullopt for an icon name that is not a hexadecimal codepoint.
    static std::optional<SpriteName> parse(std::string_view name);
};

struct Sprite {
    SpriteName::Kind kind = SpriteName::Kind::Plain;
    SpriteShape shape = SpriteShape::RoundedBox;
    TextureHandle texture;  // shapes and files
    char32_t codepoint = 0; // icons
    // Fraction of the texture on each side that slicing keeps unstretched:
    // half for round shapes (a pill), a quarter otherwise.
    float sliceBorder = 0.25f;
};

class SpriteLibrary {
public:
    SpriteLibrary(UiRenderer& renderer, TextureStore& textures, std::string spritesDir);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const Sprite& get(const std::string& name);
    // A picture made in code (a map, a chart) under a name of its own;
    // defining the name again replaces the picture.
    const Sprite& define(const std::string& name, const Image& image);

private:
    Sprite load(const std::string& name);

    UiRenderer& renderer_;
    TextureStore& textures_;
    std::string spritesDir_;
    std::unordered_map<std::string, Sprite> cache_;
};

} // namespace pr::ui
