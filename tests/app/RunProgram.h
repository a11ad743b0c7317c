#pragma once
// Runs the built program with a command line, as a player's shell would, and
// collects its exit status and what it printed.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

} // namespace pr
