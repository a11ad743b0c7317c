/*
 * Reads JSON values with checks that append a message to an error list instead of throwing, so one
 * pass over a file can report several problems. Callers parse the text, then fetch values by key,
 * passing the path of the enclosing object as where; join and index extend that path for nested
 * objects and array elements. The number and text calls with a fallback build on the required
 * ones.
 */
#include "platform/anim/DataReader.h"

namespace pr {

// errors is kept by reference and must outlive the reader. Its size at this point is the mark ok()
// compares with, so messages already in the list do not count against this reader.
DataReader::DataReader(std::string file, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors), firstError_(errors.size()) {}

void DataReader::error(const std::string& where, const std::string& what) {
    errors_.push_back(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
}

std::optional<nlohmann::json> DataReader::parse(const std::string& text) {
    try {
        // The arguments mean no parser callback, exceptions on and comments ignored; the catch
        // below depends on exceptions being on.
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        error("", std::string("not valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
}

void DataReader::checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) error(join(where, key), "unknown key");
    }
}

bool DataReader::isObject(const nlohmann::json& j, const std::string& where) {
    if (j.is_object()) return true;
    error(where, std::string("expected an object, got ") + j.type_name());
    return false;
}

std::optional<float> DataReader::number(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        error(join(where, key), "missing");
        return std::nullopt;
    }
    if (!it->is_number()) {
        error(join(where, key), std::string("expected a number, got ") + it->type_name());
        return std::nullopt;
    }
    return it->get<float>();
}

std::optional<std::string> DataReader::text(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        error(join(where, key), "missing");
        return std::nullopt;
    }
    if (!it->is_string()) {
        error(join(where, key), std::string("expected a string, got ") + it->type_name());
        return std::nullopt;
    }
    return it->get<std::string>();
}

float DataReader::number(const nlohmann::json& object, const char* key, const std::string& where, float fallback) {
    if (!object.contains(key)) return fallback;
    // The key exists here, so the error can only be a wrong type; an explicit null counts as one
    // and gives both the error and the fallback.
    return number(object, key, where).value_or(fallback);
}

bool DataReader::flag(const nlohmann::json& object, const char* key, const std::string& where, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    error(join(where, key), std::string("expected true or false, got ") + it->type_name());
    return fallback;
}

std::string DataReader::text(const nlohmann::json& object, const char* key, const std::string& where, std::string fallback) {
    if (!object.contains(key)) return fallback;
    return text(object, key, where).value_or(fallback);
}

const nlohmann::json* DataReader::array(const nlohmann::json& object, const char* key, const std::string& where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error(join(where, key), "missing");
        return nullptr;
    }
    if (!it->is_array()) {
        error(join(where, key), std::string("expected an array, got ") + it->type_name());
        return nullptr;
    }
    // Points into object, so it is valid only while object lives and is not changed.
    return &*it;
}

// With where "clip" and key "length" this gives "clip.length"; at the top level where is empty and
// the key stands alone, without a leading dot.
std::string DataReader::join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string DataReader::index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

} // namespace pr
