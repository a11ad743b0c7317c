#pragma once
// What every windowed figure is printed beside: the same run's floor, a bare
// 1280x720 window (vsync off) that only clears the screen and swaps, since
// absolute times on a shared machine vary from run to run. Also frame-time
// statistics, peak memory, and probes run in a fresh copy of the program
// (start-up and peak memory are only meaningful per process).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frame times in milliseconds.
class FrameTimes {
public:
    void add(double ms) { ms_.push_back(ms); }
    int count() const { return static_cast<int>(ms_.size()); }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    double quantile(double q) const {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
    }
    // name_median_ms, name_p99_ms and name_frames.
    void report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_median_ms"] = median();
        state.counters[name + "_p99_ms"] = p99();
        state.counters[name + "_frames"] = count();
    }

private:
    std::vector<double> ms_;
};

// The peak resident memory of this process so far, in megabytes.
inline double peakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Frames of the bare window; empty without a display.
FrameTimes bareWindowFrames(int frames);
// Milliseconds from the call to the bare window's first frame on screen; -1 without a display.
double bareWindowFirstFrame();

// Probes: `program --probe NAME` runs the probe registered under NAME and
// prints one number; probe() starts such a copy and reads the number back
// (NaN when it failed).
using Probe = std::function<double()>;
void registerProbe(const std::string& name, Probe probe);
double probe(const std::string& name);

// main() for programs with probes.
int benchMain(int argc, char** argv);

} // namespace bench
