// What the UI costs per frame with a screen of 200 elements (a canvas of 40 rows, each a panel
// with a group and five buttons, every button an image with a label): the pointer routing of one
// frame (layout resolved, the topmost element found, press or release dispatched), the layout on
// its own, a single hit test, and a whole engine frame around it.

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::RectTransform;
using Engine::Vector2;

struct Screen200 {
    Screen200() {
        runtime.screen().SetSize(1080, 1920);
        auto& canvasObject = runtime.scenes().persistentScene().CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>().SetScaleFactor(1.5f);
        for (int row = 0; row < 40; ++row) {
            auto& panel = canvasObject.CreateChild("row" + std::to_string(row));
            auto& panelRect = RectTransform::Of(panel);
            panelRect.SetAnchors({0.f, row / 40.f}, {1.f, (row + 1) / 40.f});
            panelRect.SetSizeDelta({0.f, 0.f});
            panel.AddComponent<Engine::CanvasGroup>();
            for (int column = 0; column < 5; ++column) {
                auto& buttonObject = panel.CreateChild("button" + std::to_string(column));
                auto& rect = RectTransform::Of(buttonObject);
                rect.SetAnchors({column / 5.f, 0.f}, {(column + 1) / 5.f, 1.f});
                rect.SetSizeDelta({-4.f, -4.f});
                buttonObject.AddComponent<Engine::Image>();
                buttonObject.AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicks; });
                auto& label = buttonObject.CreateChild("label");
                auto& labelRect = RectTransform::Of(label);
                labelRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
                labelRect.SetSizeDelta({0.f, 0.f});
                auto& text = label.AddComponent<Engine::Text>();
                text.SetText("Buy");
                text.SetRaycastTarget(false);
            }
        }
        runtime.RunFrame(1.f / 60);
    }
    Engine::Runtime runtime;
    long clicks = 0;
};

// A point on a button of row 17, column 3.
const Vector2 kOnAButton{1080.f * 0.7f, 1920.f * (17.5f / 40.f)};

void BM_PointerRoutingFrame(benchmark::State& state) {
    Screen200 ui;
    auto& input = ui.runtime.input();
    auto& events = Engine::EventSystem::Current();
    bool held = false;
    for (auto _ : state) {
        held = !held;
        input.QueuePointer(held, kOnAButton);
        input.BeginFrame();
        events.Process();
    }
    if (state.iterations() >= 2 && ui.clicks == 0) state.SkipWithError("no click was routed");
    state.counters["clicks"] = static_cast<double>(ui.clicks);
}
BENCHMARK(BM_PointerRoutingFrame);

void BM_ResolveLayout(benchmark::State& state) {
    Screen200 ui;
    auto& events = Engine::EventSystem::Current();
    for (auto _ : state) benchmark::DoNotOptimize(events.ResolveLayout().size());
}
BENCHMARK(BM_ResolveLayout);

void BM_IsPointerOverUi(benchmark::State& state) {
    Screen200 ui;
    ui.runtime.input().SetPointerPosition(kOnAButton);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::IsPointerOverUi());
}
BENCHMARK(BM_IsPointerOverUi);

void BM_EngineFrameWithUi(benchmark::State& state) {
    Screen200 ui;
    bool held = false;
    for (auto _ : state) {
        held = !held;
        ui.runtime.input().QueuePointer(held, kOnAButton);
        ui.runtime.RunFrame(1.f / 60);
    }
}
BENCHMARK(BM_EngineFrameWithUi);

}  // namespace

BENCHMARK_MAIN();
