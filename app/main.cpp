// precinct: the police-car driving game and the shooting range in one program.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Validate.h"

#include "platform/input/InputScript.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsCommand.h"

#include <iostream>

namespace {

int runCommand(const pr::Options& options) {
    using namespace pr;
    switch (options.command) {
    case Options::Command::Help:
        std::cout << usageText();
        return 0;
    case Options::Command::Version:
        std::cout << "precinct " << PRECINCT_VERSION << "\n";
        return 0;
    case Options::Command::Prefs:
        return runPrefsCommand(options.prefsArgs, options.dataDir.empty() ? defaultDataDir() : options.dataDir, std::cout,
                               std::cerr);
    case Options::Command::Validate: {
        const std::vector<std::string> errors = validateAllContent(contentDirFor(options));
        for (const std::string& e : errors) std::cerr << e << "\n";
        if (errors.empty()) std::cout << "all data files are valid\n";
        return errors.empty() ? 0 : 1;
    }
    case Options::Command::Play: break;
    }
    Game game(options);
    if (!game.open()) return 1;
    return game.run();
}

} // namespace

int main(int argc, char** argv) {
    using namespace pr;
    const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "precinct: " << parsed.error << "\n";
        return 2;
    }
    // Both are bad arguments, like a bad flag: a script that cannot be
    // played, and no place for progress without --data-dir.
    try {
        return runCommand(*parsed.options);
    } catch (const InputScriptError& e) {
        std::cerr << "precinct: " << e.what() << "\n";
    } catch (const NoDataDir& e) {
        std::cerr << "precinct: " << e.what() << "\n";
    }
    return 2;
}
