/*
 * Turns a preference store into a JSON file and back. Export reads the store without opening it
 * for writing, builds the whole text in memory and puts it in place with a rename. Import parses
 * and checks the whole file into a map before it opens the store, then replaces all values in a
 * single commit. `entryJson` and `valueOf` are the two halves of one format, so a change to either
 * needs the matching change in the other.
 */
#include "platform/prefs/PrefsTransfer.h"

#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace pr {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Used as the name of a top-level member whose value is `kVersion`, so this one member marks both
// the format and its version.
constexpr const char* kFormat = "precinct-prefs";
constexpr int kVersion = 1;
// 8 times 1048576, or 8388608 bytes; a file of exactly that size is still accepted.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

// An export that cannot be taken in, with the reason.
struct BadExport {
    std::string why;
};

// JSON has no number for these three values, so they are written as words that `valueOf` turns
// back. Finite floats are widened to double, which loses nothing, so narrowing on import gives the
// same float.
json floatJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

json entryJson(const std::string& key, const PrefValue& value) {
    json entry = {{"key", key}, {"type", typeName(typeOf(value))}};
    if (const int* number = std::get_if<int>(&value)) entry["value"] = *number;
    else if (const float* real = std::get_if<float>(&value)) entry["value"] = floatJson(*real);
    else entry["value"] = std::get<std::string>(value);
    return entry;
}

PrefValue valueOf(const json& entry) {
    // A type that is not a string becomes empty text, matches no branch and ends at the last throw
    // with the same message as an unknown type name.
    const std::string type = entry.at("type").is_string() ? entry.at("type").get<std::string>() : "";
    const json& v = entry.at("value");
    if (type == "int") {
        // The kind is tested before `get`, which would throw a JSON exception instead of
        // `BadExport` for text or an object. A value written as 3.0 counts as a float in JSON and
        // is refused.
        if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
            throw BadExport{"an int value must be a whole number within the int range"};
        return static_cast<int>(v.get<long long>());
    }
    if (type == "float") {
        // Any JSON number will do, so a float written as 2 is read as 2.0. Below, comparing with a
        // word is false for values that are not strings, so a list or a null reaches the throw.
        if (v.is_number()) return static_cast<float>(v.get<double>());
        if (v == "nan") return std::nanf("");
        if (v == "inf") return INFINITY;
        if (v == "-inf") return -INFINITY;
        throw BadExport{"a float value must be a number, \"nan\", \"inf\" or \"-inf\""};
    }
    if (type == "string") {
        if (!v.is_string()) throw BadExport{"a string value must be a JSON string"};
        return v.get<std::string>();
    }
    throw BadExport{"type must be \"int\", \"float\" or \"string\""};
}

// Every value of the file, or BadExport: nothing is taken from a file with any fault.
PrefMap readExport(const fs::path& file) {
    std::error_code ec;
    // Checked before reading, so an oversized file is never loaded into memory. A path whose size
    // cannot be found ends here as well.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw BadExport{"cannot be read: " + ec.message()};
    if (size > kMaxFileBytes) throw BadExport{"it is larger than 8 MiB"};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::exception& e) {
        throw BadExport{std::string("it is not JSON: ") + e.what()};
    }
    // The object test comes first because `value` throws on anything else. A missing marker gives
    // null, which differs from 1 and is refused like a wrong version.
    if (!doc.is_object() || doc.value(kFormat, json()) != kVersion)
        throw BadExport{std::string("it has no \"") + kFormat + "\": 1 at its top"};
    if (!doc.contains("values") || !doc["values"].is_array()) throw BadExport{"it has no \"values\" list"};
    PrefMap values;
    int index = 0;
    for (const json& entry : doc["values"]) {
        // Entries are numbered from 1 in messages.
        ++index;
        const std::string where = "entry " + std::to_string(index) + ": ";
        // Three members in total plus the three names present means there is no room for an extra
        // one.
        if (!entry.is_object() || entry.size() != 3 || !entry.contains("key") || !entry.contains("type") ||
            !entry.contains("value"))
            throw BadExport{where + "an entry has exactly \"key\", \"type\" and \"value\""};
        if (!entry["key"].is_string() || entry["key"].get<std::string>().empty())
            throw BadExport{where + "the key must be a non-empty string"};
        const std::string key = entry["key"].get<std::string>();
        try {
            // `emplace` leaves the first value in place and reports false for a repeated key. The
            // throw is caught just below together with those from `valueOf`, so both get the same
            // prefix, as in "entry 2: 'a': the key appears twice".
            if (!values.emplace(key, valueOf(entry)).second) throw BadExport{"the key appears twice"};
        } catch (const BadExport& bad) {
            throw BadExport{where + "'" + key + "': " + bad.why};
        }
    }
    return values;
}

} // namespace

int exportPrefs(const fs::path& store, const fs::path& file, std::ostream& err) {
    PrefDatabase::Contents contents;
    try {
        contents = PrefDatabase::read(store);
    } catch (const PrefFileError& error) {
        err << "precinct prefs: cannot export " << store.string() << " (" << error.what() << ")\n";
        return 1;
    }
    // Sorted by key so the same values give the same file each time. The pointers refer into
    // `contents`, which must stay unchanged until the JSON is built.
    std::map<std::string, const PrefValue*> sorted;
    for (const auto& [key, value] : contents.values) sorted.emplace(key, &value);
    json values = json::array();
    for (const auto& [key, value] : sorted) values.push_back(entryJson(key, *value));
    std::string text;
    try {
        // Text that is not UTF-8 is noticed only here, when the JSON is turned into characters, so
        // nothing has been written to disk by then.
        text = json{{kFormat, kVersion}, {"values", values}}.dump(2) + "\n";
    } catch (const json::exception&) {
        err << "precinct prefs: cannot export: a key or text value is not UTF-8 text\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed export leaves no half file.
    fs::path partial = file;
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so an error such as a full disk shows in the
    // `fail` test that follows.
    out.close();
    std::error_code ec;
    // The comma expression runs the rename only if the writing succeeded and then tests its error
    // code. Either failure removes the partial file and leaves an existing target as it was.
    if (out.fail() || (fs::rename(partial, file, ec), ec)) {
        fs::remove(partial, ec);
        err << "precinct prefs: cannot write " << file.string() << "\n";
        return 1;
    }
    return 0;
}

int importPrefs(const fs::path& storeFile, const fs::path& file, std::ostream& err) {
    PrefMap values;
    try {
        // Finished before the store is opened, because opening alone can create or move files.
        values = readExport(file);
    } catch (const BadExport& bad) {
        err << "precinct prefs: " << file.string() << " is not a preferences export (" << bad.why
            << "); nothing was changed\n";
        return 1;
    }
    PrefStore store = PrefStore::open(storeFile, err);
    if (store.file().empty()) return 1;  // the store has said why on `err`
    // Has to come before the sets, since it drops pending changes. With one commit at the end the
    // old values are replaced together or not at all, and an export with an empty list simply
    // clears the store.
    store.deleteAll();
    for (auto& [key, value] : values) store.set(key, std::move(value));
    return store.commit() ? 0 : 1;
}

} // namespace pr
