#pragma once
// The three kinds of value the preference store keeps, and the key-to-value map.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace pr {

// The numbers are stored in the file's `type` column: never renumber them.
enum class PrefType { Int = 1, Float = 2, String = 3 };

// The alternatives are in PrefType order, so index() + 1 is the stored type.
using PrefValue = std::variant<int, float, std::string>;

inline PrefType typeOf(const PrefValue& value) { return static_cast<PrefType>(value.index() + 1); }

// "int", "float" or "string": the names the command line prints.
inline const char* typeName(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "unknown";
}

// Lets reads look keys up by string_view without building a std::string.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

} // namespace pr
