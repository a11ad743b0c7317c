// Frame cost of many components with an empty per-frame step, and the load
// time of a large scene from its data file.
#include "JsonLine.h"

#include "platform/core/Runtime.h"

#include <filesystem>
#include <fstream>

namespace pr {

// With an empty update, the timed frames show what the runtime itself spends on its components.
// The two fields give the loader values to fill in.
class IdleBehaviour : public Component {
public:
    float value = 0;
    int count = 0;
    void update() override {}
};

// writeLargeScene spells this type name and both field names in its JSON, so a rename has to be
// made in both places.
PR_COMPONENT(IdleBehaviour) {
    t.field("value", &IdleBehaviour::value);
    t.field("count", &IdleBehaviour::count);
}

} // namespace pr

namespace {

void BM_FrameWithIdleComponents(benchmark::State& state) {
    pr::Runtime rt;
    rt.scenes().createScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rt.createObject("o" + std::to_string(i))->addComponent<pr::IdleBehaviour>();
    // Run before the timed loop, so that the one-time start work stays out of the measured frames.
    rt.frame(0.02f);  // starts
    for (auto _ : state) rt.frame(0.016f);
    state.counters["components"] = n;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::filesystem::path writeLargeScene(int objects) {
    const auto dir = std::filesystem::temp_directory_path() / "precinct-core-bench";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes":["Large"]})";
    // This stream closes when the function returns, so the file is complete before the caller's
    // Runtime reads it.
    std::ofstream out(dir / "scenes" / "Large.json");
    out << "{\"objects\":[";
    for (int i = 0; i < objects; ++i) {
        // The comma goes before each object but the first, which keeps the array valid JSON. The
        // yaw wraps at 360: object 725 is turned by 5 degrees.
        out << (i ? "," : "") << "{\"name\":\"o" << i << "\",\"position\":[" << i << ",0,1],\"rotation\":[0," << i % 360
            << ",0],\"components\":[{\"type\":\"IdleBehaviour\",\"value\":1.5,\"count\":" << i << "}]}";
    }
    out << "]}";
    return dir;
}

void BM_LoadLargeScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto dir = writeLargeScene(n);
    pr::Runtime rt(dir.string());
    rt.scenes().loadBuildList();
    // The frame has to stay inside the timed loop, because load alone would leave the building of
    // the objects unmeasured.
    for (auto _ : state) {
        rt.scenes().load("Large");
        rt.frame(0.02f);  // the load is applied at the end of the frame
    }
    state.counters["objects"] = n;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLargeScene)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

PRECINCT_BENCH_MAIN();
