#pragma once
// A material: the colours and numbers a surface is drawn with, by property
// name. Some names drive the renderer:
//   "_Color"              base colour (sRGB); its alpha is the opacity of transparent ones
//   "_EmissionColor"      glow colour, times "_EmissionIntensity"
//   "_Specular"           strength of highlights and reflections, 0..1
//   "_Smoothness"         0 broad and dull .. 1 tight and mirror-like
// Every other name ("_ReflectColor", ...) is kept for game code to read and set.
//
// Data file (content/materials/NAME.json, comments allowed):
//   { "color": [r, g, b, a] | "#rrggbb", "emissionColor": ..., "emissionIntensity": 0,
//     "specular": 0.3, "smoothness": 0.4, "transparent": false,
//     "colors": { "_ReflectColor": [...] }, "floats": { "_Fresnel": 1 } }
#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class DataReader;

class MaterialAsset {
public:
    MaterialAsset();

    // Nullopt when anything in the file is wrong; each fault is reported to the reader.
    static std::optional<MaterialAsset> read(const nlohmann::json& doc, DataReader& reader);
    static std::optional<MaterialAsset> parse(const std::string& text, const std::string& label, std::vector<std::string>& errors);

    // An unknown colour reads black, an unknown float 0.
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, Color color);
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    bool hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

    bool transparent = false;

    // What the renderer draws with.
    Material toMaterial() const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

} // namespace pr
