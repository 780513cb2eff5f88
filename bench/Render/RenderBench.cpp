// The renderer's CPU work for one frame (building the draw lists and submitting them) on a city of
// 5000 boxes with a character, its shadows and a UI on top, and on a frame of the game itself: the
// fall through the floors of a played run, with whatever the game scene holds (its city among it).
// It needs a display with OpenGL 3.3:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/Render/Render.Bench
// The GPU's own work is kept out of the timing (it is waited for between iterations).
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Desktop/GlWindow.h>
#include <Desktop/Renderer.h>
#include <Engine/Camera.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Inject/InjectionBinder.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

void BuildCity(Engine::Scene& scene) {
    Engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0.f, 40.f, -30.f});
    camera.transform().SetLocalEulerAngles({40.f, 0.f, 0.f});
    camera.AddComponent<Engine::Camera>();
    Engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({55.f, -30.f, 0.f});
    sun.AddComponent<Engine::Light>();
    scene.CreateObject("Lighting").AddComponent<Engine::RenderSettings>();

    const Engine::Color shades[] = {{0.55f, 0.55f, 0.6f, 1.f}, {0.65f, 0.6f, 0.55f, 1.f}, {0.45f, 0.5f, 0.55f, 1.f},
                                    {0.7f, 0.7f, 0.72f, 1.f}, {0.5f, 0.45f, 0.4f, 1.f}, {0.6f, 0.65f, 0.7f, 1.f}};
    for (int i = 0; i < 5000; ++i) {
        Engine::SceneObject& block = scene.CreateObject("Block");
        const float height = 2.f + static_cast<float>((i * 7919) % 13);
        block.transform().SetLocalPosition({static_cast<float>(i % 100) * 3.f - 150.f, height / 2.f, static_cast<float>(i / 100) * 3.f});
        block.transform().SetLocalScale({2.f, height, 2.f});
        auto& renderer = block.AddComponent<Engine::MeshRenderer>();
        renderer.SetColor(shades[i % 6]);
        renderer.SetCastShadows(height > 8.f);  // low boxes cast nothing
    }
    // The character: a few parts of their own materials.
    for (int part = 0; part < 6; ++part) {
        Engine::SceneObject& piece = scene.CreateObject("Character part");
        piece.transform().SetLocalPosition({0.f, 30.f + static_cast<float>(part) * 0.5f, 10.f});
        auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(part % 2 == 0 ? Engine::PrimitiveType::Capsule : Engine::PrimitiveType::Sphere);
        renderer.SetColor({0.9f, 0.3f + 0.1f * static_cast<float>(part), 0.2f, 1.f});
    }

    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    for (int i = 0; i < 8; ++i) {
        Engine::SceneObject& item = canvas.CreateChild("Counter");
        auto& layout = Engine::RectTransform::Of(item);
        layout.SetSizeDelta({200.f, 50.f});
        layout.SetAnchoredPosition({0.f, static_cast<float>(i) * 60.f - 240.f});
        item.AddComponent<Engine::Image>().SetColor({0.1f, 0.1f, 0.2f, 0.8f});
        Engine::SceneObject& label = item.CreateChild("Label");
        Engine::RectTransform::Of(label).SetSizeDelta({200.f, 50.f});
        label.AddComponent<Engine::Text>().SetText("<color=#ffcc00>Coins</color> 1,250");
    }
}

// The city loaded in a runtime of its own, drawn into a hidden window's context.
struct City {
    Desktop::GlWindow window{540, 960, true};
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
    std::unique_ptr<Desktop::Renderer> renderer;

    City() {
        runtime->screen().SetSize(540, 960);
        runtime->scenes().Register("City", BuildCity);
        runtime->scenes().LoadSceneAsync("City", Engine::LoadSceneMode::Single);
        for (int i = 0; i < 3; ++i) runtime->RunFrame(1.f / 60.f);
        renderer = std::make_unique<Desktop::Renderer>();
        for (int i = 0; i < 3; ++i) renderer->Render(*runtime);  // text and buffers made once
        glFinish();
    }
    ~City() {
        renderer.reset();
        runtime.reset();
    }
};

// Building the draw lists: grouping 5000 renderers by mesh and material, their matrices, the UI quads.
void BM_BuildCityFrame(benchmark::State& state) {
    City city;
    for (auto _ : state) city.renderer->Prepare(*city.runtime);
}
BENCHMARK(BM_BuildCityFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The whole frame: building and submitting. With Mesa's software driver the submission includes
// the driver's own vertex work on this thread, which a hardware driver hands to the GPU.
void BM_RenderCityFrame(benchmark::State& state) {
    City city;
    Desktop::RenderStats stats;
    for (auto _ : state) {
        stats = city.renderer->Render(*city.runtime);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
}
BENCHMARK(BM_RenderCityFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game played to its fall: booted headless over a data directory of its own in a hidden window,
// the start screen tapped, the jump tapped at the mark, stopped a few frames after the second floor
// broke. Every iteration draws that same frame.
struct GameFall {
    Desktop::GlWindow window{540, 960, true};
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("jetfall-render-bench-" + std::to_string(::getpid()));
    std::unique_ptr<App::GameHost> host;
    std::unique_ptr<Desktop::Renderer> renderer;
    std::string failure;

    GameFall() {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Brisendo::Core::AppRoot::Inited = false;
        App::HostOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetsDirectory = JETFALL_ASSETS_DIR;
        host = std::make_unique<App::GameHost>(options);
        runtime().screen().SetSize(540, 960);
        host->Boot();
        renderer = std::make_unique<Desktop::Renderer>();
        failure = Play();
        for (int i = 0; i < 3; ++i) renderer->Render(runtime());
        glFinish();
    }
    ~GameFall() {
        renderer.reset();
        host.reset();
        Brisendo::Core::AppRoot::Inited = false;
        std::filesystem::remove_all(data);
    }
    Engine::Runtime& runtime() { return host->runtime(); }
    Inject::InjectionBinder* Context() {
        auto* root = runtime().FindObjectOfType<Brisendo::Core::AppRoot>();
        return root && root->context() ? &root->context()->injectionBinder() : nullptr;
    }
    bool RunUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i < limit && !condition(); ++i) host->RunFrame();
        return condition();
    }
    void Tap(Engine::Vector2 at) {
        runtime().input().QueuePointer(true, at);
        host->RunFrame();
        runtime().input().QueuePointer(false, at);
        host->RunFrame();
    }
    std::string Play() {
        using Game::Proto::One::CharacterController;
        if (!RunUntil([&] { return Context() && Context()->GetInstance<Game::Flow::GameStartedAwaiter>()->gameStarted(); }, 3600))
            return "the game did not start";
        host->RunFrames(90);
        Tap({270.f, 480.f});
        auto* character = runtime().FindObjectOfType<CharacterController>();
        auto* marker = runtime().FindObjectOfType<Game::Proto::Shared::PerfectJumpMarker>();
        if (character == nullptr || marker == nullptr) return "no character or jump mark";
        const float mark = marker->sceneObject().transform().position().x;
        float previous = character->sceneObject().transform().position().x;
        // Tapped at the frame nearest the mark, or where the first run's tutorial slows the run for it.
        RunUntil([&] {
            const float x = character->sceneObject().transform().position().x, step = x - previous;
            previous = x;
            return (step > 0.f && std::fabs(x - mark) <= std::fabs(x + step - mark)) ||
                   (step >= 0.f && step < 0.01f && mark - x < CharacterController::kFirstRunTapRange * 0.9f);
        }, 1200);
        Tap({270.f, 480.f});
        int broken = 0;
        auto floors = Context()->GetInstance<Game::Proto::Shared::FloorDestroyed>()->Subscribe(
            [&](std::int32_t, std::int32_t) { ++broken; });
        if (!RunUntil([&] { return broken >= 2; }, 1200)) return "the character did not fall through the floors";
        host->RunFrames(4);
        return {};
    }
};

void BM_RenderGameFall(benchmark::State& state) {
    GameFall fall;
    if (!fall.failure.empty()) {
        state.SkipWithError(fall.failure.c_str());
        return;
    }
    Desktop::RenderStats stats;
    for (auto _ : state) {
        stats = fall.renderer->Render(fall.runtime());
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["particles"] = stats.particles;
}
BENCHMARK(BM_RenderGameFall)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fputs("Render.Bench needs a display with OpenGL 3.3; run it under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
