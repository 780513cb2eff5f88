// Costs of the framework's hot paths: a signal dispatch against a plain loop over std::function,
// resolving a single instance, and one frame of an application that has nothing to do.
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/InjectionBinder.h>
#include <Inject/Signal.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int kListeners = 10;

void PlainLoopOverFunctions(benchmark::State& state) {
    std::vector<std::function<void(int)>> listeners;
    int sink = 0;
    for (int i = 0; i < kListeners; ++i) listeners.emplace_back([&sink](int v) { sink += v; });
    for (auto _ : state) {
        for (auto& l : listeners) l(1);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(PlainLoopOverFunctions);

void SignalDispatchToTenListeners(benchmark::State& state) {
    Inject::Signal<int> signal;
    int sink = 0;
    for (int i = 0; i < kListeners; ++i) signal.AddListener([&sink](int v) { sink += v; });
    for (auto _ : state) {
        signal.Dispatch(1);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(SignalDispatchToTenListeners);

struct Service {
    int value = 3;
};

void ResolveSingleInstance(benchmark::State& state) {
    Inject::InjectionBinder binder;
    binder.Bind<Service>().ToSingleton();
    for (auto _ : state) benchmark::DoNotOptimize(binder.GetInstance<Service>());
}
BENCHMARK(ResolveSingleInstance);

// The loader scene's root with a couple of per-frame callbacks, and nothing else going on.
void IdleApplicationFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.scenes().Register("Loader", [](Engine::Scene& scene) {
        auto& root = scene.CreateObject("AppRoot").AddComponent<Brisendo::Core::CoroutinerContextView>();
        root.PerformOnUpdate([] {});
        root.PerformOnLateUpdate([] {});
        scene.CreateObject("Splash");
    });
    runtime.scenes().LoadSceneAsync("Loader");
    runtime.RunFrame(1.f / 60);
    for (auto _ : state) runtime.RunFrame(1.f / 60);
}
BENCHMARK(IdleApplicationFrame);

}  // namespace

BENCHMARK_MAIN();
