/*
 * Splits one script line into words up front, then hands them out through a cursor that moves only
 * forward. The typed reads build on each other: duration() checks what number() parsed, and
 * number() parses what word() returned. The words are views into the caller's line, so that text
 * must outlive the reader. expectEnd() belongs after the last read, to catch leftover words.
 */
#include "platform/input/ScriptLineReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pr {
namespace {

constexpr int maxFinger = 9;

// '\r' counts as blank so that a line ending in CR LF leaves no stray byte on its last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::size_t longestShownWord = 40;

}  // namespace

std::string quotedWord(std::string_view word) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string shown = "'";
    for (const char c : word.substr(0, longestShownWord)) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and index hex with a
        // negative number. A tab shows as \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) shown += std::string("\\x") + hex[byte >> 4] + hex[byte & 0xf];
        else shown += c;
    }
    shown += "'";
    if (word.size() > longestShownWord) shown += " (cut; " + std::to_string(word.size()) + " bytes long)";
    return shown;
}

ScriptLineReader::ScriptLineReader(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at])) ++at;
        // Trailing blanks lead here with no word left; past this point front() has a character to
        // read.
        if (start == at) break;
        const std::string_view word = line.substr(start, at - start);
        if (word.front() == '#') break;
        words_.push_back(word);
    }
}

std::string_view ScriptLineReader::word(std::string_view what) {
    if (atEnd()) throw ScriptLineError("missing " + std::string(what));
    return words_[next_++];
}

double ScriptLineReader::number(std::string_view what) {
    const std::string_view text = word(what);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check rejects "12px". It
    // also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ScriptLineError(quotedWord(text) + " is not a number (expected " + std::string(what) + ")");
    return value;
}

double ScriptLineReader::duration(std::string_view what) {
    const double value = number(what);
    if (value < 0.0) throw ScriptLineError(std::string(what) + " must not be negative");
    return value;
}

ScriptPoint ScriptLineReader::point() {
    if (atEnd()) throw ScriptLineError("missing position (X Y, px X Y or @path)");
    ScriptPoint point;
    // Only a peek: a plain X must still be there for number() to read.
    const std::string_view first = words_[next_];
    if (first.front() == '@') {
        ++next_;
        if (first.size() == 1) throw ScriptLineError("'@' needs an element path, like @Canvas/Panel/OK");
        point.space = ScriptPoint::Space::Target;
        point.target = std::string(first.substr(1));
        return point;
    }
    if (first == "px") {
        ++next_;
        point.space = ScriptPoint::Space::Pixels;
    }
    const double x = number("x of a position");
    const double y = number("y of a position");
    point.xy = {static_cast<float>(x), static_cast<float>(y)};
    return point;
}

int ScriptLineReader::fingerOption() {
    if (!nextIs("finger")) return 0;
    ++next_;
    const double finger = number("finger number");
    // The range is checked before the cast to int. "2.0" passes as 2, "2.5" fails.
    if (finger < 0 || finger > maxFinger || finger != std::floor(finger))
        throw ScriptLineError("finger must be a whole number from 0 to " + std::to_string(maxFinger));
    return static_cast<int>(finger);
}

void ScriptLineReader::expectEnd() const {
    if (!atEnd()) throw ScriptLineError("unexpected " + quotedWord(words_[next_]) + " at the end of the command");
}

}  // namespace pr
