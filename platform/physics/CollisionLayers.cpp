#include "platform/physics/CollisionLayers.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace pr {

namespace {
bool validLayer(int layer) { return layer >= 0 && layer < CollisionLayers::kCount; }
} // namespace

CollisionLayers::CollisionLayers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    masks_.fill(0xffffffffu);
}

CollisionLayers CollisionLayers::load(const std::filesystem::path& file) {
    CollisionLayers layers;
    std::ifstream in(file);
    if (!in) return layers;
    std::stringstream text;
    text << in.rdbuf();
    CollisionLayers parsed;
    if (std::string err = parsed.parse(text.str()); !err.empty()) {
        logError(file.string() + ": " + err + "; every layer collides with every other");
        return layers;
    }
    return parsed;
}

std::string CollisionLayers::parse(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    if (!doc.is_object()) return "expected an object with \"layers\" and \"ignore\"";
    if (doc.contains("layers")) {
        const auto& list = doc["layers"];
        if (!list.is_array() || list.size() > kCount) return "\"layers\" must be an array of at most 32 names";
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) return "\"layers\"[" + std::to_string(i) + "] must be a string";
            names_[i] = list[i].get<std::string>();
        }
    }
    if (!doc.contains("ignore")) return "";
    const auto& pairs = doc["ignore"];
    if (!pairs.is_array()) return "\"ignore\" must be an array of [layer, layer] pairs";
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& pair = pairs[i];
        const std::string where = "\"ignore\"[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) return where + " must be a pair [layer, layer]";
        int ends[2];
        for (int k = 0; k < 2; ++k) {
            const auto& end = pair[static_cast<size_t>(k)];
            if (end.is_number_integer()) ends[k] = end.get<int>();
            else if (end.is_string()) ends[k] = layerOf(end.get<std::string>());
            else return where + " must name layers by name or number";
            if (!validLayer(ends[k])) return where + ": unknown layer " + end.dump();
        }
        setCollides(ends[0], ends[1], false);
    }
    return "";
}

bool CollisionLayers::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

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
    static const std::string none;
    return validLayer(layer) ? names_[static_cast<size_t>(layer)] : none;
}

int CollisionLayers::layerOf(std::string_view name) const {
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
