/*
 * Turns a material's JSON into tables of named colours and floats, and those into the fixed set of
 * values the renderer draws with. Parsing text hands the document to the reading step, which
 * starts from the constructor's defaults and overwrites what the file names. Faults are gathered
 * through the reader instead of stopping at the first, and a single one discards the whole result.
 * Ranges are left alone until the conversion for drawing.
 */
#include "platform/render/MaterialAsset.h"

#include "platform/core/DataReader.h"
#include "platform/core/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace pr {
namespace {

// Colours are read the way scene files read them; a material has no references.
class NoReferences : public LoadContext {
public:
    void deferReference(const std::string&, Resolver) override {}
};

struct Shorthand {
    const char* key;
    const char* property;
};
constexpr Shorthand kColorKeys[] = {{"color", "_Color"}, {"emissionColor", "_EmissionColor"}};
constexpr Shorthand kFloatKeys[] = {
    {"emissionIntensity", "_EmissionIntensity"}, {"specular", "_Specular"}, {"smoothness", "_Smoothness"}};

// Null for a key outside the table, which lets the reading loop go on to the next kind of key.
template <std::size_t N>
const char* propertyFor(const Shorthand (&table)[N], const std::string& key) {
    for (const Shorthand& s : table)
        if (key == s.key) return s.property;
    return nullptr;
}

glm::vec4 toVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

MaterialAsset::MaterialAsset() {
    colors_ = {{"_Color", Color(0.8f, 0.8f, 0.8f, 1.0f)}, {"_EmissionColor", Color(0, 0, 0, 1)}};
    floats_ = {{"_EmissionIntensity", 0.0f}, {"_Specular", 0.3f}, {"_Smoothness", 0.4f}};
}

std::optional<MaterialAsset> MaterialAsset::read(const nlohmann::json& doc, DataReader& r) {
    if (!r.isObject(doc, "")) return std::nullopt;
    // The reader may already hold errors from earlier work, so what rejects this material is a
    // change from this count.
    const size_t errorsBefore = r.errorCount();
    NoReferences noRefs;
    MaterialAsset asset;
    auto readColor = [&](const std::string& where, const nlohmann::json& value, const std::string& property) {
        Color c;
        if (std::string error = FieldTraits<Color>::read(c, value, noRefs); !error.empty()) r.error(value, where, error);
        else asset.setColor(property, c);
    };
    auto readFloat = [&](const std::string& where, const nlohmann::json& value, const std::string& property) {
        if (!value.is_number()) r.error(value, where, std::string("expected a number, got ") + value.type_name());
        else asset.setFloat(property, value.get<float>());
    };
    // Entry names become property names unchanged, and a bad entry is reported while the rest are
    // still read.
    auto readTable = [&](const std::string& where, const nlohmann::json& value, auto readOne) {
        if (!value.is_object()) return r.error(value, where, "expected an object of named properties");
        for (const auto& [name, entry] : value.items()) readOne(DataReader::join(where, name), entry, name);
    };

    // The JSON library hands out keys in sorted order, and a later one overwrites an earlier one.
    // "colors" therefore beats "color" for "_Color", while "emissionColor" comes after "colors"
    // and beats an "_EmissionColor" given there.
    for (const auto& [key, value] : doc.items()) {
        if (const char* property = propertyFor(kColorKeys, key)) {
            readColor(key, value, property);
        } else if (const char* property = propertyFor(kFloatKeys, key)) {
            readFloat(key, value, property);
        } else if (key == "transparent") {
            asset.transparent = r.flag(doc, "transparent", "", false);
        } else if (key == "colors") {
            readTable(key, value, readColor);
        } else if (key == "floats") {
            readTable(key, value, readFloat);
        } else {
            r.error(value, key, "unknown key");
        }
    }
    if (r.errorCount() != errorsBefore) return std::nullopt;
    return asset;
}

std::optional<MaterialAsset> MaterialAsset::parse(const std::string& text, const std::string& label, std::vector<std::string>& errors) {
    DataReader r(label, errors);
    const nlohmann::json* doc = r.parse(text);
    return doc ? read(*doc, r) : std::nullopt;
}

Color MaterialAsset::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color(0, 0, 0, 1) : it->second;
}

void MaterialAsset::setColor(std::string_view name, Color color) {
    // Searching by view first means a string is built just for a name that is new.
    if (auto it = colors_.find(name); it != colors_.end())
        it->second = color;
    else
        colors_.emplace(std::string(name), color);
}

float MaterialAsset::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void MaterialAsset::setFloat(std::string_view name, float value) {
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

// Clamping happens here and not in the setters: a "_Specular" set to 1.5 reads back as 1.5 but is
// drawn as 1. Emission intensity passes through unclamped, and the emission colour loses its
// alpha.
Material MaterialAsset::toMaterial() const {
    Material m;
    m.baseColor = toVec4(getColor("_Color"));
    m.emissionColor = glm::vec3(toVec4(getColor("_EmissionColor")));
    m.emissionIntensity = getFloat("_EmissionIntensity");
    m.specularity = glm::clamp(getFloat("_Specular"), 0.0f, 1.0f);
    m.smoothness = glm::clamp(getFloat("_Smoothness"), 0.0f, 1.0f);
    m.transparent = transparent;
    return m;
}

} // namespace pr
