// The engine's busiest frame: the character falls through the distant city of 5000 static boxes
// (a sphere cast per frame, moving down) while a screen of UI is up (110 objects, or 440), about 25
// tweens run, 3 particle systems emit, 3 sounds loop and an animator plays a character. Reported:
// the time of one whole engine frame and the heap allocations per frame, counted by the replaced
// global operator new below (a steady-state frame must make none). Two more load and unload the
// city's scene.

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Audio/ClipSynth.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/SphereCollider.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Engine;

namespace {
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_releases{0};

void Release(void* p) noexcept {
    if (p != nullptr) g_releases.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// GCC cannot see that the replaced operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kCharacterLayer = 8;

// The 5000 boxes of the distant city: very different sizes over a wide, deep area.
void BuildCity(Scene& scene) {
    RandomSource rng{2024};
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
}

// Falls at 120 units per second over the dense near part of the city and casts ahead every frame,
// leaving out its own layer, as the falling character does; starts over at the top.
class Faller : public Behaviour {
public:
    void Update() override {
        Vector3 p = transform().position();
        p.y -= 120.f * GetTime().deltaTime;
        if (p.y < 0.f) p.y = 160.f;
        transform().SetPosition(p);
        hitCount += Physics::SphereCastNonAlloc(p, 0.5f, Vector3(0, -1, 0), hits, 2.f,
                                                ~Physics::LayerBit(kCharacterLayer));
    }
    std::vector<Physics::RaycastHit> hits;
    std::size_t hitCount = 0;
};

// A screen of rows, five UI objects each: a panel, its icon and caption, and a button with a label.
void BuildUi(Scene& scene, int objects, std::vector<SceneObject*>& animated) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>().SetScaleFactor(1.5f);
    const int rows = objects / 5;
    for (int row = 0; row < rows; ++row) {
        SceneObject& panel = canvasObject.CreateChild("Row" + std::to_string(row));
        auto& panelRect = RectTransform::Of(panel);
        panelRect.SetAnchors({0.f, static_cast<float>(row) / rows},
                             {1.f, static_cast<float>(row + 1) / rows});
        panelRect.SetSizeDelta({0.f, 0.f});
        panel.AddComponent<Image>();
        panel.AddComponent<CanvasGroup>();
        SceneObject& icon = panel.CreateChild("Icon");
        RectTransform::Of(icon).SetAnchors({0.f, 0.f}, {0.2f, 1.f});
        icon.AddComponent<Image>();
        SceneObject& caption = panel.CreateChild("Caption");
        RectTransform::Of(caption).SetAnchors({0.2f, 0.f}, {0.7f, 1.f});
        caption.AddComponent<Text>().SetText("Upgrade your jetpack");
        SceneObject& button = panel.CreateChild("Button");
        RectTransform::Of(button).SetAnchors({0.7f, 0.f}, {1.f, 1.f});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        SceneObject& label = button.CreateChild("Label");
        RectTransform::Of(label).SetAnchors({0.f, 0.f}, {1.f, 1.f});
        auto& text = label.AddComponent<Text>();
        text.SetText("Buy");
        text.SetRaycastTarget(false);
        if (row % 2 == 0) animated.push_back(&icon);
    }
}

std::shared_ptr<AnimatorGraph> CharacterGraph() {
    auto fall = std::make_shared<AnimationClip>("Falling", 0.6f);
    fall->SetCurve("Body", TransformProperty::RotationX,
                   AnimationCurve::Smooth({{0.f, -10.f}, {0.3f, 10.f}, {0.6f, -10.f}}));
    fall->SetCurve("Body/ArmL", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 20.f, 0.6f, 60.f));
    fall->SetCurve("Body/ArmR", TransformProperty::RotationZ,
                   AnimationCurve::Linear(0.f, -20.f, 0.6f, -60.f));
    auto graph = std::make_shared<AnimatorGraph>("Character");
    graph->AddLayer("Base").AddState("Falling", fall).Loop();
    return graph;
}

struct BusiestPhase {
    Runtime runtime;
    Faller* faller = nullptr;
    std::vector<SceneObject*> animatedUi;

    explicit BusiestPhase(int uiObjects) {
        runtime.screen().SetSize(1080, 1920);
        Scene& scene = runtime.scenes().persistentScene();
        BuildCity(scene);
        BuildUi(scene, uiObjects, animatedUi);

        // Over the first box of the city, so that the cast meets its roof on every pass.
        const Vector3 below = scene.roots().front()->transform().position();
        SceneObject& character = scene.CreateObject("Character");
        character.transform().SetPosition(Vector3(below.x, 160.f, below.z));
        SceneObject& body = character.CreateChild("Body");
        body.CreateChild("ArmL");
        body.CreateChild("ArmR");
        auto& own = character.AddComponent<SphereCollider>();
        own.SetLayer(kCharacterLayer);
        character.AddComponent<Rigidbody>().SetIsKinematic(true);
        character.AddComponent<Animator>().SetGraph(CharacterGraph());
        faller = &character.AddComponent<Faller>();
        faller->hits.reserve(32);

        for (int i = 0; i < 3; ++i) {
            SceneObject& effect = character.CreateChild("Trail" + std::to_string(i));
            auto& particles = effect.AddComponent<ParticleSystem>();
            particles.main.startLifetime = 0.5f;
            particles.emission.rateOverTime = 40.f;
            SceneObject& speaker = scene.CreateObject("Sound" + std::to_string(i));
            auto& source = speaker.AddComponent<AudioSource>();
            source.SetClip(SynthesizeSine("Wind" + std::to_string(i), 200.f + 100.f * i, 0.7f));
            source.SetLoop(true);
            source.Play();
        }

        // About 25 tweens: the icons of the UI pulse, a few counters count, a few world objects bob.
        for (std::size_t i = 0; i < animatedUi.size() && i < 12; ++i) {
            Tween::DoScale(animatedUi[i]->transform(), 1.2f, 0.4f).SetLoops(-1, Tween::LoopType::Yoyo);
        }
        auto counter = std::make_shared<float>(0.f);
        for (int i = 0; i < 5; ++i) {
            Tween::DoValue(0.f, 100.f, 1.f + i, [counter](float v) {
                *counter = v;
            }).SetLoops(-1, Tween::LoopType::Yoyo);
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject& marker = scene.CreateObject("Marker" + std::to_string(i));
            marker.transform().SetPosition(Vector3(static_cast<float>(i) * 3.f, 150.f, 590.f));
            Tween::DoMoveY(marker.transform(), 155.f, 0.8f).SetLoops(-1, Tween::LoopType::Yoyo);
        }
        // Warm up: every list and buffer reaches its size.
        for (int i = 0; i < 240; ++i) runtime.RunFrame(kFrame);
    }
};

void BM_BusiestFrame(benchmark::State& state) {
    BusiestPhase phase(static_cast<int>(state.range(0)));
    const std::size_t allocationsBefore = g_allocations.load();
    for (auto _ : state) phase.runtime.RunFrame(kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - allocationsBefore) / frames;
    state.counters["hits/frame"] = static_cast<double>(phase.faller->hitCount) / frames;
}
BENCHMARK(BM_BusiestFrame)->Arg(110)->Arg(440)->Unit(benchmark::kMicrosecond);

// A scene's colliders enter and leave Bullet at the next physics push, which comes with the next
// fixed step: a frame without one leaves that work to a later frame. The sync after the frame does it
// where the frame did not, so that the figures hold all of a load's or an unload's work either way.
void RunFrameAndPush(Runtime& runtime) {
    runtime.RunFrame(kFrame);
    Physics::SyncTransforms();
}

// The city is loaded and has been played a while: physics has taken it in.
void LoadAndPlayCity(Runtime& runtime) {
    runtime.scenes().LoadSceneAsync("City");
    for (int i = 0; i < 10; ++i) runtime.RunFrame(kFrame);
}

// Loading the scene of the city: the frame in which its 5000 boxes are made and their colliders go
// into the broad phase.
void BM_LoadCity(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("City", BuildCity);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.scenes().LoadSceneAsync("City");
        const std::size_t allocationsBefore = g_allocations.load();
        state.ResumeTiming();
        RunFrameAndPush(runtime);
        state.PauseTiming();
        allocations += g_allocations.load() - allocationsBefore;
        if (runtime.scenes().GetSceneByName("City") == nullptr) state.SkipWithError("the city did not load");
        for (int i = 0; i < 10; ++i) runtime.RunFrame(kFrame);
        runtime.scenes().UnloadSceneAsync("City");
        RunFrameAndPush(runtime);
        state.ResumeTiming();
    }
    state.counters["news/load"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadCity)->Unit(benchmark::kMillisecond)->Iterations(10);

// Unloading the scene of the city: the frame in which its 5000 boxes (and their colliders) go.
void BM_UnloadCity(benchmark::State& state) {
    Runtime runtime;
    runtime.scenes().Register("City", BuildCity);
    std::size_t releases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadAndPlayCity(runtime);
        runtime.scenes().UnloadSceneAsync("City");
        const std::size_t releasesBefore = g_releases.load();
        state.ResumeTiming();
        RunFrameAndPush(runtime);
        state.PauseTiming();
        releases += g_releases.load() - releasesBefore;
        if (runtime.scenes().GetSceneByName("City") != nullptr)
            state.SkipWithError("the city is still loaded");
        state.ResumeTiming();
    }
    // Bullet's own blocks are freed without operator delete: the figure counts the engine's.
    state.counters["deletes/unload"] = static_cast<double>(releases) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnloadCity)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
