// Sphere casts among the 5000 boxes of the distant city: static boxes of very different sizes
// spread over a wide, deep area, the worst case the game's physics meets; and physics steps in that
// city while a few bodies tumble. Heap allocations are counted, since the per-frame path must make
// none once warm.

#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/SphereCollider.h>
#include <Engine/Physics/World.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

using namespace Engine;

namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that the replaced operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

// The same cast into a buffer kept from frame to frame, as the falling character makes it.
void BM_SphereCastOneFrameOfFallIntoABuffer(benchmark::State& state) {
    City city;
    const auto origins = city.Origins(0.f, 150.f);
    std::vector<Physics::RaycastHit> hits;
    hits.reserve(16);
    std::size_t i = 0;
    std::size_t count = 0;
    const std::size_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        count += Physics::SphereCastNonAlloc(origins[i++ & 255], 0.5f, Vector3(0, -1, 0), hits, 2.f);
        benchmark::DoNotOptimize(hits.data());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["hits/cast"] = benchmark::Counter(static_cast<double>(count) / iterations);
    state.counters["allocs/cast"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore) / iterations);
}
BENCHMARK(BM_SphereCastOneFrameOfFallIntoABuffer);

// One physics step in the city while a dozen crates tumble onto a roof and a kinematic body walks
// through a trigger: contacts, the write-back into transforms and the trigger pass.
void BM_PhysicsStepInTheCity(benchmark::State& state) {
    City city;
    Scene& scene = city.runtime.scenes().persistentScene();
    SceneObject& roof = scene.CreateObject("roof");
    roof.transform().SetPosition(Vector3(0, 200, 0));
    roof.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
    SceneObject& gate = scene.CreateObject("gate");
    gate.transform().SetPosition(Vector3(0, 202, 5));
    auto& volume = gate.AddComponent<BoxCollider>();
    volume.SetSize(Vector3(4, 4, 4));
    volume.SetIsTrigger(true);
    SceneObject& walker = scene.CreateObject("walker");
    walker.AddComponent<SphereCollider>();
    walker.AddComponent<Rigidbody>().SetIsKinematic(true);
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 12; ++i) {
        SceneObject& crate = scene.CreateObject("crate");
        crate.AddComponent<BoxCollider>().SetSize(Vector3(0.8f, 0.5f, 0.6f));
        crates.push_back(&crate.AddComponent<Rigidbody>());
    }
    auto drop = [&] {
        for (std::size_t i = 0; i < crates.size(); ++i) {
            const float k = static_cast<float>(i);
            crates[i]->SetPosition(Vector3(-4.f + 0.7f * k, 203.f + 0.4f * k, -1.f + 0.2f * k));
            crates[i]->SetVelocity(Vector3(0.f));
            crates[i]->SetAngularVelocity(Vector3(1.f, 0.5f * k, 0.f));
        }
    };
    drop();
    Physics::World& world = Physics::World::Current();
    const float step = city.runtime.time().fixedDeltaTime;
    for (int i = 0; i < 200; ++i) world.Simulate(step);  // warm: every buffer has grown
    drop();
    int steps = 0;
    const std::size_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        walker.transform().SetPosition(Vector3(-4.f + 0.05f * static_cast<float>(steps % 160), 202.f, 5.f));
        world.Simulate(step);
        // The crates fall again every two seconds, so that the step is never one of sleepers only.
        if (++steps % 100 == 0) drop();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepInTheCity);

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
