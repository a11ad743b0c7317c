#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptCommand.h"

namespace pr {

struct ScriptError {
    int line;  // 0 when the script could not be read at all
    std::string message;
};

// Every problem found in a script, one per line of what().
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(const std::string& source, std::vector<ScriptError> errors);
    const std::vector<ScriptError>& errors() const { return errors_; }

private:
    std::vector<ScriptError> errors_;
};

// A parsed input script: timed taps, drags, keys and tilts (the format is in
// docs/input-scripts.md). Parsing checks every line and throws
// InputScriptError listing all problems, so a faulty script never starts.
class InputScript {
public:
    static InputScript parse(std::string_view text, std::string source = "script");
    static InputScript load(const std::filesystem::path& path);

    // In the order they run: by time, then by their order in the text.
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::string& source() const { return source_; }

private:
    InputScript(std::vector<ScriptCommand> commands, std::string source);

    std::vector<ScriptCommand> commands_;
    std::string source_;
};

}  // namespace pr
