#pragma once
// The one reader of data files. Scenes, templates, materials, animation
// controllers and clips, the layer table, level layouts, sound recipes and
// the build list all come through here, so they are bounded and fail alike.
//
// A data file is JSON with comments, a regular file of at most kMaxBytes,
// with arrays and objects nested at most kMaxDepth deep. Every problem reads
//   file:line: object path: field: problem
// where the line is that of the value at fault. Field paths are written
// "a.b[2].c" (join / index): error(where, ...) finds the line of such a path
// in the parsed file itself, error(at, where, ...) is told the value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pr {

class DataReader {
public:
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxDepth = 100;

    // `file` is the name messages start with; errors are appended to `errors`.
    DataReader(std::string file, std::vector<std::string>& errors);
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // The parsed document, or null (with one error) when the file cannot be
    // read, is not a regular file, is too large, is not JSON or nests too deep.
    const nlohmann::json* load(const std::filesystem::path& path);
    const nlohmann::json* parse(std::string_view text);

    const std::string& file() const { return file_; }
    // True while no error was reported through this reader.
    bool ok() const { return errors_.size() == firstError_; }
    size_t errorCount() const { return errors_.size(); }
    void error(const std::string& where, const std::string& what);
    void error(const nlohmann::json& at, const std::string& where, const std::string& what);
    // 1-based line of a value of the parsed document; 0 for any other value.
    int lineOf(const nlohmann::json& value) const;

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
    std::optional<nlohmann::json> root_;
    std::unordered_map<const nlohmann::json*, int> lines_;

    void report(int line, const std::string& where, const std::string& what);
    // The value under `key` when present and of the kind `is` tests; null with an error otherwise.
    const nlohmann::json* required(const nlohmann::json& object, const char* key, const std::string& where,
                                   bool (nlohmann::json::*is)() const noexcept, const char* expected);
    const nlohmann::json* deepestAlong(const std::string& where) const;
};

} // namespace pr
