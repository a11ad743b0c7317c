// Preference store costs on a real file: reads from memory, and writes
// committed the way the game commits them, once per frame.
#include "JsonLine.h"

#include "platform/prefs/PrefStore.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kStoredKeys = 1000;
constexpr int kReads = 1'000'000;
constexpr int kFrames = 1000;
constexpr int kWritesPerFrame = 10;

using Clock = std::chrono::steady_clock;

double elapsedNs(Clock::time_point since) {
    return std::chrono::duration<double, std::nano>(Clock::now() - since).count();
}

// A fresh folder under the system temp folder (TMPDIR picks the disk), removed afterwards.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~ScratchFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_ / "prefs.sqlite"; }

private:
    std::filesystem::path dir_;
};

// kStoredKeys values, a third of each type, committed to the file.
void fill(pr::PrefStore& store) {
    for (int i = 0; i < kStoredKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0)
            store.setInt(key, i);
        else if (i % 3 == 1)
            store.setFloat(key, static_cast<float>(i) * 0.25f);
        else
            store.setString(key, "value " + std::to_string(i));
    }
    store.commit();
}

// Every getter over stored keys, keys of another type and missing keys.
void BM_Reads(benchmark::State& state) {
    ScratchFile scratch;
    pr::PrefStore store = pr::PrefStore::open(scratch.path());
    fill(store);
    std::vector<std::string> keys;
    for (int i = 0; i < 2 * kStoredKeys; ++i) // the upper half are misses
        keys.push_back("key" + std::to_string(i));

    double totalNs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        long sink = 0;
        for (int i = 0; i < kReads; ++i) {
            const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
            switch (i % 3) {
            case 0: sink += store.getInt(key); break;
            case 1: sink += static_cast<long>(store.getFloat(key)); break;
            default: sink += static_cast<long>(store.getString(key).size());
            }
        }
        benchmark::DoNotOptimize(sink);
        totalNs += elapsedNs(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["reads"] = kReads;
    state.counters["total_ms"] = totalNs / runs / 1e6;
    state.counters["ns_per_read"] = totalNs / runs / kReads;
}
BENCHMARK(BM_Reads)->Iterations(5);

// kFrames frames of kWritesPerFrame writes, each frame ended by a commit.
void BM_FrameWrites(benchmark::State& state) {
    ScratchFile scratch;
    pr::PrefStore store = pr::PrefStore::open(scratch.path());
    fill(store);

    double totalNs = 0, commitNs = 0;
    int counter = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int write = 0; write < kWritesPerFrame; ++write) {
                ++counter;
                store.setInt("key" + std::to_string(counter % kStoredKeys), counter);
            }
            const Clock::time_point commitStart = Clock::now();
            if (!store.commit())
                state.SkipWithError("commit failed");
            commitNs += elapsedNs(commitStart);
        }
        totalNs += elapsedNs(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["writes"] = kFrames * kWritesPerFrame;
    state.counters["commits"] = kFrames;
    state.counters["total_ms"] = totalNs / runs / 1e6;
    state.counters["ns_per_write"] = totalNs / runs / (kFrames * kWritesPerFrame);
    state.counters["us_per_commit"] = commitNs / runs / kFrames / 1e3;
}
BENCHMARK(BM_FrameWrites)->Iterations(3);

// Start-up: opening a file of kStoredKeys values and loading them.
void BM_Open(benchmark::State& state) {
    ScratchFile scratch;
    {
        pr::PrefStore store = pr::PrefStore::open(scratch.path());
        fill(store);
    }
    for (auto _ : state) {
        pr::PrefStore store = pr::PrefStore::open(scratch.path());
        benchmark::DoNotOptimize(store.values().size());
    }
    state.counters["keys"] = kStoredKeys;
}
BENCHMARK(BM_Open);

} // namespace

PRECINCT_BENCH_MAIN()
