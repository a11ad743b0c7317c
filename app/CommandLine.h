#pragma once
// The program's command line:
//   precinct [--headless] [--scene NAME] [--frames N] [--fixed-dt S]
//            [--data-dir DIR] [--window WxH] [--fullscreen] [--script FILE]
//            [--screenshot FILE --at-frame N] [--ads complete|skip|unavailable]
//            [--debug-keys]
//   precinct [--data-dir DIR] prefs dump|get KEY|set KEY VALUE|reset
//   precinct validate | --help | --version
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pr {

struct Options {
    enum class Command { Play, Prefs, Validate, Help, Version };
    Command command = Command::Play;
    bool headless = false;
    std::string scene;                 // empty: the first scene of the build list
    int frames = -1;                   // -1: until the player quits
    float fixedDt = 0;                 // 0: real time
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::filesystem::path contentDir;  // empty: the installed content
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    int screenshotFrame = -1;
    std::string ads;  // empty: a real SDK's behaviour, videos complete and interstitials capped
    bool debugKeys = false;  // a level's F5 to F7 test keys
    std::vector<std::string> prefsArgs;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

} // namespace pr
