#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Tween/Tween.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

// Half float tweens over plain values, half world-position tweens of scene objects, all looping so
// that every one of them is still running in every measured frame.
struct RunningTweens {
    explicit RunningTweens(int count) : values(static_cast<std::size_t>(count / 2)) {
        Engine::Scene& scene = runtime.scenes().persistentScene();
        for (float& v : values) {
            Tween::DoFloat([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f).SetLoops(-1, Tween::LoopType::Yoyo);
        }
        for (int i = count / 2; i < count; ++i) {
            Engine::SceneObject& object = scene.CreateObject("Moving");
            Tween::DoMove(object.transform(), {1.f, 2.f, 3.f}, 1.f).SetLoops(-1, Tween::LoopType::Yoyo);
        }
        runtime.RunFrame(kFrame);  // takes the new tweens in
    }

    Engine::Runtime runtime;
    std::vector<float> values;
};

void BM_TweenManagerStep(benchmark::State& state) {
    RunningTweens tweens(static_cast<int>(state.range(0)));
    Tween::TweenManager& manager = Tween::Manager();
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenManagerStep)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same, through a whole engine frame (the engine's own per-frame work included).
void BM_EngineFrameWithTweens(benchmark::State& state) {
    RunningTweens tweens(static_cast<int>(state.range(0)));
    for (auto _ : state) tweens.runtime.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
