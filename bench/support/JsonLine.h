#pragma once
// Benchmarks print each figure as one JSON line on standard output:
//   {"bench":"name","ns_per_iter":123.4,"iterations":1000,<counters>}
// or, for a run skipped with an error, {"bench":"name","skipped":"why"}.
// Use PRECINCT_BENCH_MAIN() in place of BENCHMARK_MAIN().
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace bench {

class JsonLineReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string line = "{\"bench\":\"" + run.benchmark_name() + "\"";
            if (run.error_occurred) {  // a skipped figure says why, and nothing else
                std::printf("%s,\"skipped\":\"%s\"}\n", line.c_str(), escaped(run.error_message).c_str());
                continue;
            }
            // Adjusted times come in the run's own unit; report nanoseconds.
            const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            line += ",\"ns_per_iter\":" + std::to_string(run.GetAdjustedRealTime() * toNs);
            line += ",\"cpu_ns_per_iter\":" + std::to_string(run.GetAdjustedCPUTime() * toNs);
            line += ",\"iterations\":" + std::to_string(run.iterations);
            for (const auto& [name, counter] : run.counters)
                line += ",\"" + name + "\":" + std::to_string(counter.value);
            line += "}";
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }

private:
    static std::string escaped(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    }
};

} // namespace bench

#define PRECINCT_BENCH_MAIN()                                          \
    int main(int argc, char** argv) {                                  \
        benchmark::Initialize(&argc, argv);                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        bench::JsonLineReporter reporter;                              \
        benchmark::RunSpecifiedBenchmarks(&reporter);                  \
        benchmark::Shutdown();                                         \
        return 0;                                                      \
    }
