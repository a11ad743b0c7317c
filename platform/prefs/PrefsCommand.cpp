/*
 * Parses the words of a `prefs` command into a `Request` and runs it, answering with an exit
 * status. `export` and `import` with one file argument are handed over before any parsing. `dump`
 * and `get` go through `show`, which uses the read-only `PrefDatabase::read`, while `set` and
 * `reset` open a full `PrefStore`, which may create, repair or restore the file. Arguments are
 * checked completely before the store is touched.
 */
#include "platform/prefs/PrefsCommand.h"

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTransfer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pr {

namespace {

constexpr const char* kUsage =
    "usage: precinct [--data-dir DIR] prefs dump | get KEY | set [--int|--float|--string] KEY VALUE | reset"
    " | export FILE | import FILE";

// A command line that made sense, ready to run.
struct Request {
    // `value` means something only for `set`, and `key` only for `get` and `set`; the other
    // actions fill them with an empty string and 0.
    std::string action;
    std::string key;
    PrefValue value;
};

// The number if `text` is exactly one number of type T and nothing else.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
    T number{};
    const char* end = text.data() + text.size();
    // `from_chars` skips no leading spaces and ignores the locale. "12abc" stops at the "a", short
    // of the end, and "99999999999" reports out of range for an int, so both are refused.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

// What `set` stores for `text`: of the flag's type, or guessed when there is no flag.
std::optional<PrefValue> parseValue(const std::string& flag, const std::string& text) {
    if (flag == "--string")
        return text;
    // Int is tried before float, so an untyped "3" is stored as an int and "3.5", where the int
    // parse stops at the dot, as a float. "99999999999" does not fit an int and becomes a float,
    // while "1e99" fits neither and stays a string.
    const std::optional<int> number = parseWhole<int>(text);
    if (flag == "--int")
        return number ? std::optional<PrefValue>(*number) : std::nullopt;
    const std::optional<float> real = parseWhole<float>(text);
    if (flag == "--float")
        return real ? std::optional<PrefValue>(*real) : std::nullopt;
    if (number)
        return *number;
    // "nan" and "inf" read as floats, but typed bare they are more likely words.
    if (real && std::isfinite(*real))
        return *real;
    return text;
}

std::optional<Request> parseSet(const std::vector<std::string>& args, std::string& error) {
    // The number of words alone decides whether there is a flag: `set --int 5` has three words and
    // stores 5 under the key "--int".
    const bool typed = args.size() == 4;
    if (args.size() != 3 && !typed) {
        error = "set needs KEY VALUE";
        return std::nullopt;
    }
    const std::string flag = typed ? args[1] : "";
    if (typed && flag != "--int" && flag != "--float" && flag != "--string") {
        error = "unknown type flag '" + flag + "'";
        return std::nullopt;
    }
    // Counted from the end, so the same lines serve with and without a flag.
    const std::string& key = args[args.size() - 2];
    const std::string& text = args.back();
    std::optional<PrefValue> value = parseValue(flag, text);
    // Happens only with `--int` or `--float`, because the other paths fall back to a string. That
    // is why the message needs just two type names.
    if (!value) {
        error = "'" + text + "' is not " + (flag == "--int" ? "an int" : "a float");
        return std::nullopt;
    }
    return Request{"set", key, std::move(*value)};
}

std::optional<Request> parseRequest(const std::vector<std::string>& args, std::string& error) {
    const std::string action = args.empty() ? "" : args[0];
    if ((action == "dump" || action == "reset") && args.size() == 1)
        return Request{action, "", 0};
    if (action == "get" && args.size() == 2)
        return Request{action, args[1], 0};
    if (action == "set")
        return parseSet(args, error);
    // A known action that gets this far had the wrong number of words, since the right number
    // returned above.
    if (action == "dump" || action == "reset" || action == "get")
        error = action + " takes " + (action == "get" ? "one KEY" : "no arguments");
    else
        error = action.empty() ? "missing command" : "unknown command '" + action + "'";
    return std::nullopt;
}

template <typename Number>
std::string shortest(Number number) {
    // 32 characters are enough for either type: an int needs at most 11, as in -2147483648.
    // `to_chars` writes no terminating zero, so the string ends at the returned pointer.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

// Floats in their shortest form that reads back as the same float.
std::string formatValue(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return shortest(*number);
    if (const float* real = std::get_if<float>(&value))
        return shortest(*real);
    return std::get<std::string>(value);
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        // The backslash is escaped too, so a real tab and a stored backslash followed by "t" print
        // differently and the output can be turned back without doubt.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

void dump(const PrefMap& values, std::ostream& out) {
    // The map has no order of its own, so pointers to its entries are sorted instead of copies of
    // them. They stay valid because the map is not changed here.
    std::vector<const PrefMap::value_type*> entries;
    for (const auto& entry : values)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries)
        out << escaped(entry->first) << '\t' << typeName(typeOf(entry->second)) << '\t'
            << escaped(formatValue(entry->second)) << '\n';
}

int get(const PrefMap& values, const std::string& key, std::ostream& out, std::ostream& err) {
    const auto found = values.find(key);
    if (found == values.end()) {
        err << "precinct prefs: no value for key '" << key << "'\n";
        return 1;
    }
    // Printed without escaping, unlike in `dump`: a string holding a newline takes up more than
    // one line.
    out << formatValue(found->second) << '\n';
    return 0;
}

// dump and get only look: the data folder is left exactly as it is, and a
// damaged file is reported, not repaired.
int show(const Request& request, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    PrefDatabase::Contents contents;
    try {
        contents = PrefDatabase::read(file);
    } catch (const PrefFileDamaged& damage) {
        err << "precinct prefs: " << file.string() << " is damaged (" << damage.what()
            << "); left as it is: the game moves it aside when it starts, and `precinct prefs reset` replaces it\n";
        return 1;
    } catch (const PrefFileError& error) {
        err << "precinct prefs: cannot read " << file.string() << " (" << error.what() << ")\n";
        return 1;
    }
    // Goes to `err`, so what is on `out` stays plain data for a program reading it.
    for (const std::string& skipped : contents.skipped)
        err << "precinct prefs: " << file.string() << ": " << skipped << '\n';
    if (request.action == "get")
        return get(contents.values, request.key, out, err);
    dump(contents.values, out);
    return 0;
}

} // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    // Both functions have the same signature, so the action picks which one is called with the
    // shared arguments.
    if (args.size() == 2 && (args[0] == "export" || args[0] == "import"))
        return (args[0] == "export" ? exportPrefs : importPrefs)(prefsFileIn(dataDir), args[1], err);
    std::string error;
    const std::optional<Request> request = parseRequest(args, error);
    if (!request) {
        err << "precinct prefs: " << error << "; " << kUsage << '\n';
        return 2;
    }
    if (request->action == "dump" || request->action == "get")
        return show(*request, prefsFileIn(dataDir), out, err);
    PrefStore store = PrefStore::open(prefsFileIn(dataDir), err);
    // A memory-only store would report a successful commit without saving anything, so it has to
    // be refused here.
    if (store.file().empty())
        return 1; // the store has said why on `err`
    if (request->action == "set")
        store.set(request->key, request->value);
    else
        store.deleteAll();
    // A store that could be read but not written fails here: one commit is far fewer than the
    // number needed before the file is tried again.
    return store.commit() ? 0 : 1;
}

} // namespace pr
