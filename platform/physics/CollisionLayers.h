#pragma once
// The 32 layers: their names and which pairs collide. Read from
// content/physics/layers.json; a malformed file is reported and every pair
// collides.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class DataReader;

class CollisionLayers {
public:
    static constexpr int kCount = 32;

    // Built-in names only, every pair colliding.
    CollisionLayers();
    // A missing file gives the defaults silently; a malformed one logs an
    // error naming the file and gives the defaults.
    static CollisionLayers load(const std::filesystem::path& file);
    // Nullopt, with the errors appended, when the file is missing or malformed.
    static std::optional<CollisionLayers> read(const std::filesystem::path& file, std::vector<std::string>& errors);

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    // Layers a body on `layer` collides with, as a mask.
    std::uint32_t collisionMask(int layer) const;

    const std::string& name(int layer) const;
    // -1 when no layer has that name.
    int layerOf(std::string_view name) const;
    // Mask of the named layers; unknown names are skipped.
    std::uint32_t maskOf(std::initializer_list<std::string_view> names) const;

private:
    bool read(const nlohmann::json& doc, DataReader& reader);

    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> masks_;
};

} // namespace pr
