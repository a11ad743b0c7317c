#pragma once
// The program run inside the test as a player runs it: headless, on a fixed
// step, playing an input script of tests/fixtures/app on a data folder.
#include "app/CommandLine.h"

#include <filesystem>
#include <string>

namespace pr {

inline Options headlessPlay(const std::filesystem::path& data, const std::string& script, float step) {
    Options options;
    options.headless = true;
    options.fixedDt = step;
    options.dataDir = data;
    options.script = std::string(PRECINCT_FIXTURES_DIR "/app/") + script;
    return options;
}

} // namespace pr
