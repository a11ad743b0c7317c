/*
 * Reads JSON data files within fixed limits and words each problem as one line of text. load()
 * checks the file on disk and hands its text to parse(), which builds the document in root_ and
 * has LineMapper walk the same text to fill lines_. The typed getters then take values from that
 * document and report through error(), which finds a line by the address of a value. Those
 * addresses last only until the next load() or parse(), since both start by dropping the document
 * and its lines.
 */
#include "platform/core/DataReader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pr {
namespace {

using nlohmann::json;

int lineAt(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Walks text the JSON parser has accepted, alongside the document built from
// it, and notes the line each value starts on. It also measures nesting: the
// parser itself is not recursive, but everything that reads the document is.
class LineMapper {
public:
    LineMapper(std::string_view text, std::unordered_map<const json*, int>& lines) : t_(text), lines_(lines) {}

    // The line where nesting first goes deeper than kMaxDepth; 0 when it never does.
    int map(const json& root) { return value(&root, 0) ? 0 : line_; }

private:
    std::string_view t_;
    std::unordered_map<const json*, int>& lines_;
    size_t i_ = 0;
    // Moves on only where skipSpace() passes a newline. That is enough, because a JSON string
    // cannot hold a raw newline and so no other token spans lines.
    int line_ = 1;

    // Gives NUL past the end. parse() turns away text that holds a NUL byte, so the two cannot be
    // confused.
    char peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    void advance() {
        if (peek() == '\n') ++line_;
        ++i_;
    }

    void skipSpace() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                // Both characters of the opener are skipped, so its star cannot be taken for the
                // start of the closer. Newlines inside the block still go through advance() and
                // are counted.
                i_ += 2;
                while (i_ < t_.size() && !(t_[i_] == '*' && i_ + 1 < t_.size() && t_[i_ + 1] == '/')) advance();
                i_ += 2;
            } else {
                return;
            }
        }
    }

    // The decoded text of the string starting at i_.
    std::string string() {
        // Expects i_ on the opening quote and leaves it just behind the closing one.
        const size_t start = i_;
        bool escaped = false;
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            if (t_[i_] == '\\') {
                escaped = true;
                // Steps over the backslash here and the character after it below, so an escaped
                // quote does not end the string.
                ++i_;
            }
            ++i_;
        }
        ++i_;
        const std::string_view raw = t_.substr(start, i_ - start);
        if (!escaped) return std::string(raw.substr(1, raw.size() - 2));
        // The slice still has its quotes and is a JSON document of its own, so the parser decodes
        // the escapes. Keys must come out decoded to be found in the parsed object.
        return json::parse(raw).get<std::string>();
    }

    // Records the line of one value and moves past it. A null node is walked all the same, only
    // without being recorded, to keep the position right. False means the depth limit was passed;
    // the callers return at once, which leaves line_ on the line of the bracket that went too
    // deep.
    bool value(const json* node, int depth) {
        skipSpace();
        // A node met twice, as with a duplicated key, keeps the later line.
        if (node) lines_[node] = line_;
        const char c = peek();
        if (c == '{' || c == '[') {
            // The root has depth 0, so with a limit of 100 the hundredth nested bracket arrives
            // with depth 99 and passes, and the next one arrives with 100 and fails.
            if (depth >= DataReader::kMaxDepth) return false;
            return c == '{' ? object(node, depth + 1) : array(node, depth + 1);
        }
        if (c == '"') {
            string();
            return true;
        }
        // Numbers, true, false and null run up to the next separator. The slash is among these
        // because a comment may follow without a space.
        const size_t start = i_;
        while (i_ < t_.size() && std::string_view(",]} \t\r\n/").find(t_[i_]) == std::string_view::npos) ++i_;
        if (i_ == start) ++i_;  // always move on, whatever the text holds
        return true;
    }

    // A duplicated key maps its first value against the one the parser kept;
    // where they differ in shape the children are simply not mapped.
    bool object(const json* node, int depth) {
        ++i_;
        skipSpace();
        while (peek() != '}' && i_ < t_.size()) {
            const std::string key = string();
            skipSpace();
            ++i_;  // ':'
            const json* child = nullptr;
            if (node && node->is_object())
                if (auto it = node->find(key); it != node->end()) child = &*it;
            if (!element(child, depth)) return false;
        }
        ++i_;
        return true;
    }

    bool array(const json* node, int depth) {
        ++i_;
        skipSpace();
        for (size_t k = 0; peek() != ']' && i_ < t_.size(); ++k) {
            // An index beyond the parsed array, or a node that is no array, gives a null child.
            const json* child = node && node->is_array() && k < node->size() ? &(*node)[k] : nullptr;
            if (!element(child, depth)) return false;
        }
        ++i_;
        return true;
    }

    // A member of an object or array and the comma after it.
    bool element(const json* node, int depth) {
        if (!value(node, depth)) return false;
        skipSpace();
        if (peek() == ',') ++i_;
        skipSpace();
        return true;
    }
};

} // namespace

// The shared list may already hold errors, so its size at this point is the mark that ok()
// compares with.
DataReader::DataReader(std::string file, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors), firstError_(errors.size()) {}

const json* DataReader::load(const std::filesystem::path& path) {
    // With the old document gone first, the errors below find no value to point at and carry no
    // line number.
    root_.reset();
    lines_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error("", "no such file");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error("", "not a regular file");
        return nullptr;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // A failed file_size() returns the largest possible value, so ec has to choose the wording, or
    // an unreadable file would be called too large.
    if (ec || size > kMaxBytes) {
        error("", ec ? "cannot read the file: " + ec.message()
                     : "larger than " + std::to_string(kMaxBytes >> 20) + " MiB, the most a data file may hold");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty stream buffer sets the fail bit, so a failure with size 0 is let through
    // and parse() reports the empty text as invalid JSON.
    if (!(in && text << in.rdbuf()) && size > 0) {
        error("", "cannot read the file");
        return nullptr;
    }
    return parse(text.str());
}

const json* DataReader::parse(std::string_view text) {
    root_.reset();
    lines_.clear();
    // Needed here as well, because parse() can be called directly with text that load() never
    // measured.
    if (text.size() > kMaxBytes) {
        error("", "larger than " + std::to_string(kMaxBytes >> 20) + " MiB, the most a data file may hold");
        return nullptr;
    }
    // The parser takes a NUL byte for the end of the text and would accept
    // whatever garbage follows it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        report(lineAt(text, nul), "", "not valid JSON: a NUL byte");
        return nullptr;
    }
    try {
        // The arguments after the text mean no callback, errors as exceptions, and comments
        // allowed.
        root_ = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        // The parser counts bytes from 1, so one less is the offset; 0 stays 0.
        report(lineAt(text, e.byte > 0 ? e.byte - 1 : 0), "", "not valid JSON: " + what);
        return nullptr;
    } catch (const json::exception& e) {
        // A number too large for a double ("1e999"): the message quotes it.
        std::string what = e.what();
        // Drops the library's bracketed exception name from the front of the message.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        // What stands between the outer quotes is the number as written, and its first occurrence
        // in the text gives the line. Without two quotes, open is not below close and the report
        // has no line.
        const size_t open = what.find('\''), close = what.rfind('\'');
        const size_t at = open < close ? text.find(what.substr(open + 1, close - open - 1)) : std::string_view::npos;
        report(at == std::string_view::npos ? 0 : lineAt(text, at), "", "not valid JSON: " + what);
        return nullptr;
    }
    if (const int deep = LineMapper(text, lines_).map(*root_)) {
        report(deep, "", "nested more than " + std::to_string(kMaxDepth) + " levels deep");
        root_.reset();
        // The keys point into the document just dropped, so the map must go with it.
        lines_.clear();
        return nullptr;
    }
    return &*root_;
}

void DataReader::report(int line, const std::string& where, const std::string& what) {
    errors_.push_back(file_ + (line > 0 ? ":" + std::to_string(line) : "") + (where.empty() ? "" : ": " + where) + ": " + what);
}

// When the path names something absent, the line is that of the nearest existing value above it: a
// missing "a.b" is reported on the line of "a".
void DataReader::error(const std::string& where, const std::string& what) {
    const json* at = deepestAlong(where);
    report(at ? lineOf(*at) : 0, where, what);
}

void DataReader::error(const json& at, const std::string& where, const std::string& what) { report(lineOf(at), where, what); }

// Looks a value up by address, so a copy of it is not found and gives 0.
int DataReader::lineOf(const json& value) const {
    auto it = lines_.find(&value);
    return it == lines_.end() ? 0 : it->second;
}

// The value a "a.b[2].c" path names, or the last one along it that exists.
const json* DataReader::deepestAlong(const std::string& where) const {
    if (!root_) return nullptr;
    const json* at = &*root_;
    size_t i = 0;
    // For "a.b[2].c" the rounds take key "a", key "b", index 2 and key "c". Each break leaves `at`
    // on the last value reached.
    while (i < where.size()) {
        if (where[i] == '.') ++i;
        if (where[i] == '[') {
            const size_t close = where.find(']', i);
            if (close == std::string::npos || !at->is_array()) break;
            const size_t k = std::strtoul(where.c_str() + i + 1, nullptr, 10);
            if (k >= at->size()) break;
            at = &(*at)[k];
            i = close + 1;
            continue;
        }
        const size_t end = where.find_first_of(".[", i);
        const std::string key = where.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (!at->is_object()) break;
        auto it = at->find(key);
        if (it == at->end()) break;
        at = &*it;
        i = end == std::string::npos ? where.size() : end;
    }
    return at;
}

void DataReader::checkKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        // Goes through the whole list for each key, and an unknown key does not stop the loop, so
        // one call can report several typos.
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) error(value, join(where, key), "unknown key");
    }
}

bool DataReader::isObject(const json& j, const std::string& where) {
    if (j.is_object()) return true;
    error(j, where, std::string("expected an object, got ") + j.type_name());
    return false;
}

// `is` points to one of json's own type tests, which lets one body serve numbers and strings. A
// null result means the error has been reported already.
const json* DataReader::required(const json& object, const char* key, const std::string& where, bool (json::*is)() const noexcept,
                                 const char* expected) {
    auto it = object.find(key);
    if (it == object.end()) {
        // There is no value to point at, so the line is that of the enclosing object.
        error(object, join(where, key), "missing");
        return nullptr;
    }
    if (!((*it).*is)()) {
        error(*it, join(where, key), std::string("expected ") + expected + ", got " + it->type_name());
        return nullptr;
    }
    return &*it;
}

std::optional<float> DataReader::number(const json& object, const char* key, const std::string& where) {
    const json* value = required(object, key, where, &json::is_number, "a number");
    return value ? std::optional<float>(value->get<float>()) : std::nullopt;
}

std::optional<std::string> DataReader::text(const json& object, const char* key, const std::string& where) {
    const json* value = required(object, key, where, &json::is_string, "a string");
    return value ? std::optional<std::string>(value->get<std::string>()) : std::nullopt;
}

float DataReader::number(const json& object, const char* key, const std::string& where, float fallback) {
    // Only an absent key is silent. A key that is present with null fails the type test and is
    // reported before the fallback is used.
    if (!object.contains(key)) return fallback;
    return number(object, key, where).value_or(fallback);
}

bool DataReader::flag(const json& object, const char* key, const std::string& where, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    error(*it, join(where, key), std::string("expected true or false, got ") + it->type_name());
    return fallback;
}

std::string DataReader::text(const json& object, const char* key, const std::string& where, std::string fallback) {
    if (!object.contains(key)) return fallback;
    return text(object, key, where).value_or(fallback);
}

// The `required` parameter hides the member function of that name inside this method.
const json* DataReader::array(const json& object, const char* key, const std::string& where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error(object, join(where, key), "missing");
        return nullptr;
    }
    if (!it->is_array()) {
        error(*it, join(where, key), std::string("expected an array, got ") + it->type_name());
        return nullptr;
    }
    return &*it;
}

// join("", "a") gives "a" and join("a.b", "c") gives "a.b.c". deepestAlong() takes such paths
// apart again, so it must agree with join() and index() on the dot and the brackets.
std::string DataReader::join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string DataReader::index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

} // namespace pr
