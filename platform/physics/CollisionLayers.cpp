/*
 * Keeps a symmetric matrix of colliding layers as one bit mask per layer, with a name table beside
 * it. Reading starts from the defaults and applies the file's names before its ignored pairs, so a
 * pair can use a name the same file defines. Errors gather in a DataReader, and a single one
 * discards the whole result, so a half-read matrix never gets out. Layer numbers outside 0 to 31
 * are turned away before they index the arrays.
 */
#include "platform/physics/CollisionLayers.h"

#include "platform/core/DataReader.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace pr {

namespace {
bool validLayer(int layer) { return layer >= 0 && layer < CollisionLayers::kCount; }
} // namespace

// Layers without a name here keep an empty string, which layerOf never matches.
CollisionLayers::CollisionLayers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    masks_.fill(0xffffffffu);
}

CollisionLayers CollisionLayers::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return {};
    std::vector<std::string> errors;
    std::optional<CollisionLayers> layers = read(file, errors);
    for (const std::string& e : errors) logError(e + "; every layer collides with every other");
    return layers.value_or(CollisionLayers{});
}

std::optional<CollisionLayers> CollisionLayers::read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    DataReader r(file.string(), errors);
    const nlohmann::json* doc = r.load(file);
    CollisionLayers layers;
    // A failed read may have changed some names and masks already; they sit in this local and are
    // dropped with it.
    if (!doc || !layers.read(*doc, r)) return std::nullopt;
    return layers;
}

bool CollisionLayers::read(const nlohmann::json& doc, DataReader& r) {
    if (!r.isObject(doc, "")) return false;
    r.checkKeys(doc, {"layers", "ignore"}, "");
    if (const nlohmann::json* list = r.array(doc, "layers", "", false)) {
        if (list->size() > kCount) r.error(*list, "layers", "at most 32 names");
        // Entry i replaces the built-in name of layer i; layers past the end of the list keep
        // theirs.
        for (size_t i = 0; i < list->size() && i < kCount; ++i) {
            if (!(*list)[i].is_string()) r.error((*list)[i], DataReader::index("layers", i), "expected a layer name");
            else names_[i] = (*list)[i].get<std::string>();
        }
    }
    const nlohmann::json* pairs = r.array(doc, "ignore", "", false);
    for (size_t i = 0; pairs && i < pairs->size(); ++i) {
        const auto& pair = (*pairs)[i];
        const std::string where = DataReader::index("ignore", i);
        if (!pair.is_array() || pair.size() != 2) {
            r.error(pair, where, "expected a pair [layer, layer]");
            continue;
        }
        // -1 is no valid layer, so an end that is neither an integer nor a known name fails the
        // check below.
        int ends[2] = {-1, -1};
        for (size_t k = 0; k < 2; ++k) {
            const auto& end = pair[k];
            if (end.is_number_integer()) ends[k] = end.get<int>();
            else if (end.is_string()) ends[k] = layerOf(end.get<std::string>());
            if (!validLayer(ends[k])) r.error(end, DataReader::index(where, k), "not a layer name or number 0..31");
        }
        // A pair with a bad end still arrives here, and setCollides ignores it.
        setCollides(ends[0], ends[1], false);
    }
    return r.ok();
}

bool CollisionLayers::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    // Bit b of row a. If only layers 0 and 2 ignore each other, row 0 is 0xfffffffb; shifted right
    // by 2 it ends in a 0 bit, so the pair does not collide.
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

// Writes both rows, so that collides(a, b) and collides(b, a) agree. When a equals b the same bit
// is written twice.
void CollisionLayers::setCollides(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    auto set = [collide](std::uint32_t& mask, int bit) {
        if (collide) mask |= 1u << bit;
        else mask &= ~(1u << bit);
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
}

std::uint32_t CollisionLayers::collisionMask(int layer) const {
    return validLayer(layer) ? masks_[static_cast<size_t>(layer)] : 0;
}

const std::string& CollisionLayers::name(int layer) const {
    // The result is a reference, so an invalid layer needs an empty string that outlives the call.
    static const std::string none;
    return validLayer(layer) ? names_[static_cast<size_t>(layer)] : none;
}

int CollisionLayers::layerOf(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer, which is 3 with the
    // built-in names.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::uint32_t CollisionLayers::maskOf(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = layerOf(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

} // namespace pr
