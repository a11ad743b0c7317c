#pragma once
// Runs the built program with a command line, as a player's shell would, and
// collects its exit status and what it printed.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pr {

struct ProgramRun {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::string& args) {
    ProgramRun run;
    std::array<char, 64> errPath{};
    std::snprintf(errPath.data(), errPath.size(), "/tmp/precinct-stderr-XXXXXX");
    const int errFile = mkstemp(errPath.data());
    if (errFile < 0) return run;
    close(errFile);

    const std::string command = std::string(PRECINCT_BINARY) + " " + args + " 2>" + errPath.data();
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::ifstream err(errPath.data());
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errPath.data());
    return run;
}

// A data folder of its own for one test's runs, removed afterwards.
struct TempDataFolder {
    std::filesystem::path dir;
    TempDataFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "precinct-data-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
        dir = name;
    }
    ~TempDataFolder() { std::filesystem::remove_all(dir); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string flag() const { return "--data-dir " + dir.string(); }
    // Stores a value the way a player's shell would, with `prefs set`.
    bool set(const std::string& key, const std::string& value) const {
        return runProgram(flag() + " prefs set " + key + " " + value).status == 0;
    }
};

// "KEY<tab>TYPE<tab>VALUE" lines of `prefs dump`, by key.
inline std::map<std::string, std::string> storedValues(const std::string& dump) {
    std::map<std::string, std::string> values;
    std::istringstream lines(dump);
    std::string key, type, value;
    while (std::getline(lines, key, '\t') && std::getline(lines, type, '\t') && std::getline(lines, value))
        values[key] = value;
    return values;
}

} // namespace pr
