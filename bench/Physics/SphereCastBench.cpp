// Sphere casts among the 5000 boxes of the distant city: static boxes of very different sizes
// spread over a wide, deep area, the worst case the game's physics meets.

#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

struct City {
    Runtime runtime;
    RandomSource rng{2024};

    City() {
        Scene& scene = runtime.scenes().persistentScene();
        for (int i = 0; i < 5000; ++i) {
            const int d = rng.Range(0, 10000);
            const float t = static_cast<float>(d) / 10000.f;
            const float spread = 200.f + (2500.f - 200.f) * t;
            const float x = rng.Range(-spread, spread);
            const float p = std::pow(1.f - (0.15f + (0.95f - 0.15f) * t), 6.f);
            const bool low = rng.value() < 1.f - p;
            const int h = low ? rng.Range(5, 25) : rng.Range(25, 150);
            const int w = rng.Range(15, 40);
            const int k = rng.Range(15, 40);
            SceneObject& box = scene.CreateObject("box");
            box.transform().SetPosition(Vector3(x, static_cast<float>(h) / 2.f, static_cast<float>(d)));
            box.transform().SetLocalScale(
                Vector3(static_cast<float>(w), static_cast<float>(h), static_cast<float>(k)));
            box.AddComponent<BoxCollider>();
        }
        runtime.RunFrame(1.f / 60);
    }

    // Origins over the dense near part of the city.
    std::vector<Vector3> Origins(float minY, float maxY) {
        std::vector<Vector3> origins;
        for (int i = 0; i < 256; ++i) {
            const float z = rng.Range(0.f, 2000.f);
            const float spread = 200.f + 2300.f * z / 10000.f;
            origins.emplace_back(rng.Range(-spread, spread), rng.Range(minY, maxY), z);
        }
        return origins;
    }
};

// One frame of a fall at 120 units per second: the cast the falling character makes each frame.
void BM_SphereCastOneFrameOfFall(benchmark::State& state) {
    City city;
    const auto origins = city.Origins(0.f, 150.f);
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = Physics::SphereCastAll(origins[i++ & 255], 0.5f, Vector3(0, -1, 0), 2.f);
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits/cast"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SphereCastOneFrameOfFall);

// From above every roof to the ground.
void BM_SphereCastTopToGround(benchmark::State& state) {
    City city;
    const auto origins = city.Origins(200.f, 200.f);
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = Physics::SphereCastAll(origins[i++ & 255], 0.5f, Vector3(0, -1, 0), 200.f);
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits/cast"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SphereCastTopToGround);

// Straight through the whole depth of the city at street level: the most boxes one cast can meet.
void BM_SphereCastThroughTheCity(benchmark::State& state) {
    City city;
    std::vector<Vector3> origins;
    for (int i = 0; i < 256; ++i)
        origins.emplace_back(city.rng.Range(-200.f, 200.f), city.rng.Range(1.f, 20.f), -10.f);
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result = Physics::SphereCastAll(origins[i++ & 255], 0.5f, Vector3(0, 0, 1), 10020.f);
        hits += result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits/cast"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SphereCastThroughTheCity);

}  // namespace

BENCHMARK_MAIN();
