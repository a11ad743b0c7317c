#pragma once
// Reading of animation data files (JSON, comments allowed). Every problem is
// reported as "<file>: <field path>: <what>" so a malformed clip or
// controller names the exact spot.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class DataReader {
public:
    DataReader(std::string file, std::vector<std::string>& errors);

    const std::string& file() const { return file_; }
    // True while no error was reported through this reader.
    bool ok() const { return errors_.size() == firstError_; }
    size_t errorCount() const { return errors_.size(); }
    void error(const std::string& where, const std::string& what);

    // Parses a whole file's text; nullopt (with an error) when it is not JSON.
    std::optional<nlohmann::json> parse(const std::string& text);

    // Typos would otherwise be ignored silently.
    void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, const std::string& where);
    bool isObject(const nlohmann::json& j, const std::string& where);

    // Required values: nullopt (with an error) when missing or of the wrong type.
    std::optional<float> number(const nlohmann::json& object, const char* key, const std::string& where);
    std::optional<std::string> text(const nlohmann::json& object, const char* key, const std::string& where);
    // Optional values: the fallback when missing, the fallback and an error when of the wrong type.
    float number(const nlohmann::json& object, const char* key, const std::string& where, float fallback);
    bool flag(const nlohmann::json& object, const char* key, const std::string& where, bool fallback);
    std::string text(const nlohmann::json& object, const char* key, const std::string& where, std::string fallback);
    // An array under `key`; nullptr when missing (an error if `required`) or not an array.
    const nlohmann::json* array(const nlohmann::json& object, const char* key, const std::string& where, bool required);

    static std::string join(const std::string& where, std::string_view key);
    static std::string index(const std::string& where, size_t i);

private:
    std::string file_;
    std::vector<std::string>& errors_;
    size_t firstError_;
};

} // namespace pr
