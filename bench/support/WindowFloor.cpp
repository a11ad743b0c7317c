/*
 * Measures the least a window can cost, by clearing and swapping an otherwise empty one, and runs
 * named probes in fresh processes. A probe goes into a shared map by name; probe() then starts
 * this same executable with --probe, and benchMain() in that child runs the function and prints
 * its figure for the parent to read. Probes must be registered before benchMain() runs, in parent
 * and child alike.
 */
#include "WindowFloor.h"

#include "JsonLine.h"
#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

std::unique_ptr<pr::Window> bareWindow() {
    try {
        return std::make_unique<pr::Window>(pr::WindowConfig{"floor", 1280, 720, false, false});
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

void clearAndSwap(pr::Window& window) {
    const glm::ivec2 size = window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
}

// Built on first call, so a static initialiser elsewhere can register a probe whatever the
// initialisation order.
std::map<std::string, Probe>& probes() {
    static std::map<std::string, Probe> registered;
    return registered;
}

std::string& programPath() {
    static std::string path;
    return path;
}

} // namespace

FrameTimes bareWindowFrames(int frames) {
    FrameTimes times;
    std::unique_ptr<pr::Window> window = bareWindow();
    if (!window) return times;
    // Ten untimed frames keep start-up cost out of the samples.
    for (int i = 0; i < 10; ++i) clearAndSwap(*window);
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        clearAndSwap(*window);
        times.add(millisecondsSince(start));
    }
    return times;
}

double bareWindowFirstFrame() {
    const auto start = Clock::now();
    std::unique_ptr<pr::Window> window = bareWindow();
    if (!window) return -1;
    clearAndSwap(*window);
    // A swap can return before the GPU is done; glFinish makes the time cover the drawing too.
    glFinish();
    return millisecondsSince(start);
}

void registerProbe(const std::string& name, Probe probe) { probes()[name] = std::move(probe); }

double probe(const std::string& name) {
    const std::string command = "'" + programPath() + "' --probe " + name + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nan("");
    double value = std::nan("");
    char line[256];
    while (std::fgets(line, sizeof line, out)) value = std::atof(line); // the last line holds the figure
    // A non-zero exit, such as 2 for an unknown name, discards any figure read and gives NaN.
    return pclose(out) == 0 ? value : std::nan("");
}

int benchMain(int argc, char** argv) {
    std::error_code error;
    // Resolved here because within popen's shell /proc/self/exe would name the shell.
    programPath() = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (argc == 3 && std::string(argv[1]) == "--probe") {
        const auto found = probes().find(argv[2]);
        if (found == probes().end()) return 2;
        // The leading newline ends any partial line the probe printed, keeping the figure on its
        // own line.
        std::printf("\n%.6f\n", found->second());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    JsonLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
