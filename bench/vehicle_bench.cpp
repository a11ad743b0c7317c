// Car handling and driving cost, headless.
//
// Handling: every car template on the same flat road: 0-100 km/h time, top
// speed, braking distance from 100 km/h and the radius of a full-lock turn
// at 40 km/h, one JSON line per car.
//
// Frame cost: the player's car and five cars driven by AI drivers round a
// square, through our components (runtime frame, CarController, AIDriver,
// WheelCollider rays), against the floor of bare Bullet stepping the same
// six bodies on the same ground, with the 24 wheel rays cast by hand.
#include "BareBulletCars.h"
#include "JsonLine.h"

#include "platform/vehicle/HandlingTrack.h"

#include "platform/vehicle/AIDriver.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using pr::test::HandlingTrack;

const char* const kCars[] = {
    "car_police", "car_bus", "car_truck",
    "car_garage_0", "car_garage_1", "car_garage_2", "car_garage_3", "car_garage_4", "car_garage_5",
    "car_traffic_sedan", "car_traffic_hatch", "car_traffic_van", "car_traffic_pickup",
    "car_criminal_0", "car_criminal_1", "car_criminal_2", "car_criminal_3", "car_criminal_4",
};

void printHandling() {
    for (const char* name : kCars) {
        float figures[4];
        {
            HandlingTrack t;
            figures[0] = HandlingTrack::zeroTo100(t, t.place(name));
        }
        {
            HandlingTrack t;
            figures[1] = HandlingTrack::topSpeed(t, t.place(name));
        }
        {
            HandlingTrack t;
            figures[2] = HandlingTrack::brakingDistance(t, t.place(name));
        }
        {
            HandlingTrack t;
            figures[3] = HandlingTrack::turnRadius(t, t.place(name));
        }
        // A car that never reaches 100 km/h has no 0-100 time: null, and its
        // braking distance is from its own top speed.
        char zeroTo100[16] = "null";
        if (std::isfinite(figures[0])) std::snprintf(zeroTo100, sizeof zeroTo100, "%.2f", figures[0]);
        std::printf("{\"bench\":\"handling/%s\",\"zero_to_100_s\":%s,\"top_speed_kmh\":%.1f,"
                    "\"braking_from_100_m\":%.1f,\"turn_radius_at_40_m\":%.1f}\n",
                    name, zeroTo100, figures[1], figures[2], figures[3]);
    }
    std::fflush(stdout);
}

constexpr int kAICars = 5;

// The player's car driving a wide circle and five AI cars lapping a square route.
struct OurTraffic : HandlingTrack {
    pr::CarController* player = nullptr;
    OurTraffic() {
        pr::SceneObject* route = rt.createObject("Route");
        for (pr::Vec3 p : {pr::Vec3(60, 0, 60), pr::Vec3(-60, 0, 60), pr::Vec3(-60, 0, -60), pr::Vec3(60, 0, -60)})
            rt.createObject("Point", route)->transform().setPosition(p);
        player = &place("car_police", {0, 0.05f, -100});
        player->setCommand({.steer = 0.15f, .throttle = 0.6f});
        for (int i = 0; i < kAICars; ++i) {
            pr::CarController& car = place("car_criminal_" + std::to_string(i), {60.0f - 20.0f * i, 0.05f, -60}, -90);
            // place() hands the car to the measurement; give it back to its driver.
            auto* ai = car.getComponent<pr::AIDriver>();
            ai->route = route;
            ai->setEnabled(true);
        }
        step(100);
    }
};

void BM_DrivingFrame(benchmark::State& state) {
    OurTraffic traffic;
    for (auto _ : state) traffic.step();
    state.counters["cars"] = 1 + kAICars;
    state.counters["ai_cars"] = pr::CarController::activeAICount();
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareBulletFloor(benchmark::State& state) {
    // Bare Bullet: six boxes the cars' mass on four ray-cast springs each.
    bench::BareBulletCars traffic(1 + kAICars);
    for (int i = 0; i < 100; ++i) traffic.step();
    for (auto _ : state) traffic.step();
    state.counters["cars"] = 1 + kAICars;
}
BENCHMARK(BM_BareBulletFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    printHandling();
    benchmark::Initialize(&argc, argv);
    bench::JsonLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
