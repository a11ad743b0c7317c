/*
 * Turns the text of an input script into a list of timed commands sorted by start time, or into
 * one exception that gathers the problems of its lines. load vets and reads the file, then hands
 * its text to parse, which walks it line by line with a running clock. parseCommand and its
 * helpers read one command's arguments and return its actions and length. They report bad input by
 * throwing ScriptLineError, which parse catches so that the following lines are still checked.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/ScriptLineReader.h"

namespace pr {
namespace {

// A swipe is a drag fast enough to read as a flick.
constexpr double swipeDuration = 0.15;

// Scripts are short texts; anything bigger is a wrong file, not a script.
constexpr std::uintmax_t largestScript = 1 << 20;
// A binary file fails on nearly every line; the first problems say enough.
constexpr std::size_t mostErrorsListed = 20;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The actions one command line produces, all at the line's time, and how long
// the command lasts (relative timing continues after it).
struct ParsedLine {
    std::vector<ScriptAction> actions;
    double length = 0.0;
};

// True when an optional argument was left out: the line ends here or goes straight on to the
// finger option.
bool optionFollows(const ScriptLineReader& reader) { return reader.atEnd() || reader.nextIs("finger"); }

ParsedLine stroke(ScriptPoint from, std::optional<ScriptPoint> to, double duration, int finger) {
    return {{StrokeCommand{std::move(from), std::move(to), duration, finger}}, duration};
}

// Lookup goes through keyFromName, so case does not matter and aliases work: ESC and escape give
// the same key.
Key keyArgument(ScriptLineReader& reader) {
    const std::string_view name = reader.word("key name");
    const std::optional<Key> key = keyFromName(name);
    if (!key) throw ScriptLineError("unknown key " + quotedWord(name));
    return *key;
}

GamepadButton padArgument(ScriptLineReader& reader) {
    static constexpr std::pair<std::string_view, GamepadButton> kNames[] = {
        {"a", GamepadButton::A},          {"b", GamepadButton::B},         {"x", GamepadButton::X},
        {"y", GamepadButton::Y},          {"back", GamepadButton::Back},   {"start", GamepadButton::Start},
        {"up", GamepadButton::DpadUp},    {"down", GamepadButton::DpadDown}, {"left", GamepadButton::DpadLeft},
        {"right", GamepadButton::DpadRight}};
    const std::string_view name = reader.word("pad button");
    for (const auto& [word, button] : kNames)
        if (word == name) return button;
    throw ScriptLineError("unknown pad button " + quotedWord(name));
}

ParsedLine parsePointerCommand(std::string_view name, ScriptLineReader& reader) {
    if (name == "tap") {
        // Read into a local first: C++ does not fix the order in which call arguments are
        // evaluated, and the reader must see the point before the finger option.
        ScriptPoint at = reader.point();
        return stroke(std::move(at), std::nullopt, 0.0, reader.fingerOption());
    }
    if (name == "hold") {
        ScriptPoint at = reader.point();
        const double duration = reader.duration("hold time");
        return stroke(std::move(at), std::nullopt, duration, reader.fingerOption());
    }
    if (name == "drag" || name == "swipe") {
        ScriptPoint from = reader.point();
        ScriptPoint to = reader.point();
        const bool swipe = name == "swipe";
        const double duration =
            swipe && optionFollows(reader) ? swipeDuration : reader.duration(swipe ? "swipe time" : "drag time");
        return stroke(std::move(from), std::move(to), duration, reader.fingerOption());
    }
    if (name == "drag2") {
        ScriptPoint from0 = reader.point();
        ScriptPoint to0 = reader.point();
        ScriptPoint from1 = reader.point();
        ScriptPoint to1 = reader.point();
        const double duration = reader.duration("drag time");
        // Both strokes share one start time and duration on fixed fingers 0 and 1, so no finger
        // option is read and a trailing one makes expectEnd fail.
        return {{StrokeCommand{std::move(from0), std::move(to0), duration, 0},
                 StrokeCommand{std::move(from1), std::move(to1), duration, 1}},
                duration};
    }
    if (name == "down") {
        ScriptPoint at = reader.point();
        // The length stays 0, so a following drag can run while this finger is still down.
        return {{FingerDownCommand{std::move(at), reader.fingerOption()}}};
    }
    // Reached for up, the one name without a branch of its own; its point may be omitted.
    std::optional<ScriptPoint> at;
    if (!optionFollows(reader)) at = reader.point();
    return {{FingerUpCommand{std::move(at), reader.fingerOption()}}};
}

ParsedLine parseCommand(std::string_view name, ScriptLineReader& reader) {
    // This list must match the branches of parsePointerCommand, which treats a name it does not
    // test for as up.
    if (name == "tap" || name == "hold" || name == "drag" || name == "swipe" || name == "drag2" ||
        name == "down" || name == "up")
        return parsePointerCommand(name, reader);
    if (name == "key") {
        const Key key = keyArgument(reader);
        // Press and release carry the same time; InputState puts off a release that arrives with
        // its press, so the key still shows as held for one frame.
        return {{KeyCommand{key, true}, KeyCommand{key, false}}};
    }
    if (name == "keydown" || name == "keyup") return {{KeyCommand{keyArgument(reader), name == "keydown"}}};
    if (name == "tilt") {
        const double x = reader.number("tilt x");
        const double y = reader.number("tilt y");
        const double z = reader.number("tilt z");
        return {{TiltCommand{glm::vec3(x, y, z)}}};
    }
    if (name == "pad") {
        const GamepadButton button = padArgument(reader);
        return {{PadCommand{button, true}, PadCommand{button, false}}};
    }
    if (name == "blur" || name == "focus") return {{FocusCommand{name == "focus"}}};
    if (name == "screenshot")
        return {{ScriptRequest{ScriptRequest::Kind::Screenshot, std::string(reader.word("screenshot file"))}}};
    if (name == "quit") return {{ScriptRequest{ScriptRequest::Kind::Quit, {}}}};
    throw ScriptLineError("unknown command " + quotedWord(name));
}

std::string describe(const std::string& source, const std::vector<ScriptError>& errors) {
    std::string text;
    for (const ScriptError& error : errors) {
        if (!text.empty()) text += '\n';
        text += source + (error.line > 0 ? ":" + std::to_string(error.line) : "") + ": " + error.message;
    }
    return text;
}

}  // namespace

// The base class is initialised before errors_, so describe still sees the full list before it is
// moved away.
InputScriptError::InputScriptError(const std::string& source, std::vector<ScriptError> errors)
    : std::runtime_error(describe(source, errors)), errors_(std::move(errors)) {}

InputScript::InputScript(std::vector<ScriptCommand> commands, std::string source)
    : commands_(std::move(commands)), source_(std::move(source)) {}

InputScript InputScript::parse(std::string_view text, std::string source) {
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    double clock = 0.0;  // where the next command without 'at' runs
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (line.find('\0') != std::string::npos) {
            errors.push_back({lineNumber, "holds a NUL byte; a script is plain text"});
            continue;
        }
        ScriptLineReader reader(line);
        if (reader.atEnd()) continue;
        try {
            std::string_view word = reader.word("command");
            if (word == "wait") {
                clock += reader.duration("wait time");
                reader.expectEnd();
                continue;
            }
            double time = clock;
            if (word == "at") {
                time = reader.duration("time after 'at'");
                word = reader.word("command after 'at TIME'");
                if (word == "at" || word == "wait") throw ScriptLineError("'at TIME' must be followed by a command");
            }
            ParsedLine parsed = parseCommand(word, reader);
            // Checked before anything is stored, so a line with leftover words adds no commands.
            reader.expectEnd();
            for (ScriptAction& action : parsed.actions) commands.push_back({lineNumber, time, std::move(action)});
            // After "at 5" with a 2 second hold the clock is 7, so the next plain command runs at
            // 7. An "at" with an earlier time moves the clock back as well.
            clock = time + parsed.length;
        } catch (const ScriptLineError& error) {
            errors.push_back({lineNumber, error.what()});
        }
    }
    // A line adds at most one error, so the surplus is a count of lines: 25 errors become the
    // first 20 plus "and 5 more lines with problems".
    if (errors.size() > mostErrorsListed) {
        const std::size_t more = errors.size() - mostErrorsListed;
        errors.resize(mostErrorsListed);
        errors.push_back({0, "and " + std::to_string(more) + " more lines with problems"});
    }
    if (!errors.empty()) throw InputScriptError(source, std::move(errors));
    // An "at" can place a line before earlier ones. The sort is stable because equal times must
    // keep text order, or a key's release could come before its press.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return InputScript(std::move(commands), std::move(source));
}

InputScript InputScript::load(const std::filesystem::path& path) {
    auto refuse = [&](std::string why) { return InputScriptError(path.string(), {{0, std::move(why)}}); };
    std::error_code error;
    // The error_code overload does not throw; a missing path passes both tests below and is
    // refused when opening fails.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) throw refuse("is a folder, not a script file");
    // Tested before opening, since opening a pipe can block until someone writes to it.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw refuse("is not a regular file; a script is a text file, not a device or a pipe");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw refuse("cannot open the script file");
    // One byte past the limit tells a file at the limit from a bigger one.
    std::string text(largestScript + 1, '\0');
    // Reaching the end early sets the stream's fail state, which is normal here; gcount gives the
    // bytes really read.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > largestScript) throw refuse("is larger than 1 MiB; a script is a short text file");
    return parse(text, path.string());
}

}  // namespace pr
