// The played game headless, as the bot plays it: a whole run (start tap to the next start screen)
// against real time, and the main thread's cost of a frame while the character falls through the
// floors with the distant city in the scene, with the heap allocations those frames make (counted on
// the main thread by the replaced global operator new below; frames between floor breaks must make
// none).
#include <App/Bot.h>
#include <App/GameHost.h>
#include <AsyncTools/WorkerPool.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Log.h>
#include <Engine/Scene.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Only the main thread's allocations count: the worker threads pack saves between frames.
thread_local std::size_t t_allocations = 0;

void* Allocate(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// GCC cannot see that the replaced operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

// One booted game over a fresh data directory, played by a bot that aims at the mark and holds the
// jetpack, for as many runs as the benchmark wants.
struct Session {
    std::filesystem::path data;
    std::ostringstream console;
    std::shared_ptr<App::Bot> bot;
    std::unique_ptr<App::GameHost> host;

    Session() {
        data = std::filesystem::temp_directory_path() / ("jetfall-run-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        Brisendo::Core::AppRoot::Inited = false;
        Engine::Log::SetConsole(false);
        App::HostOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetsDirectory = JETFALL_ASSETS_DIR;
        options.autoplayRuns = LONG_MAX;
        options.skill = 1.f;
        options.seed = 1;
        bot = std::make_shared<App::Bot>(options, console);
        host = std::make_unique<App::GameHost>(options);
        host->SetInputScript(bot);
        host->Boot();
        // The first run teaches (the tutorial slows time): play it before anything is measured.
        PlayOneRun();
    }
    ~Session() {
        host.reset();
        bot.reset();
        Brisendo::Core::AppRoot::Inited = false;
        std::filesystem::remove_all(data);
        Engine::Log::SetConsole(true);
    }
    bool PlayOneRun() {
        const std::size_t before = bot->runs().size();
        while (bot->runs().size() == before) {
            if (bot->Finished()) return false;
            host->RunFrame();
        }
        return true;
    }
    Inject::InjectionBinder& context() {
        return host->runtime().FindObjectOfType<Brisendo::Core::AppRoot>()->context()->injectionBinder();
    }
    // Asked after every frame: the falling body is looked up once per gameplay scene (a scene's handle
    // is never reused), so that the probe does not walk every behaviour of the game each frame and
    // charge that walk to the run it measures.
    bool Falling() {
        const Engine::Scene* scene = host->runtime().scenes().GetSceneByName("Game_One");
        if (scene == nullptr || !scene->isLoaded() || scene->isUnloading()) {
            guy = nullptr;
            guyScene = 0;
            return false;
        }
        if (guy == nullptr || guyScene != scene->handle()) {
            auto* character = host->runtime().FindObjectOfType<Game::Proto::One::CharacterController>();
            guy = character != nullptr ? character->GetComponent<Game::Proto::One::TheGuy>() : nullptr;
            guyScene = guy != nullptr ? scene->handle() : 0;
        }
        return guy != nullptr && guy->isMoving();
    }
    Game::Proto::One::TheGuy* guy = nullptr;
    int guyScene = 0;
};

// A whole run as the bot plays it, from the tap on the start button to the next start screen (the
// results window, the collect and the reload of the scene included). The rate counter is game
// seconds per second of the machine: the real-time factor (realtime_x of the main thread's CPU,
// realtime_x_wall of the wall clock, which also counts the waits for the worker jobs).
//
// Where a run's time goes, in milliseconds of wall per run: the wait for the worker jobs a frame
// handed out (worker_wait_ms; the host would wait for them at the start of the next frame, and the
// benchmark lets them run first to tell the wait apart), and the frames themselves by step of the
// run: before the fall (the start screen, the run-up and the jump), the fall, after it (the limp
// body, the results window, the collect), and the reload of the scene (the frames in which the
// gameplay scene is swapped and the one after, where the new scene's objects start).
void WholeRun(benchmark::State& state) {
    Session session;
    long frames = 0;
    double wallSeconds = 0;
    enum Step { BeforeFall, Fall, AfterFall, Reload, Steps };
    double stepMs[Steps] = {};
    double waitMs = 0;
    auto& scenes = session.host->runtime().scenes();
    for (auto _ : state) {
        const long before = session.host->frame();
        const std::size_t runsBefore = session.bot->runs().size();
        const auto runStart = Clock::now();
        bool fell = false;
        bool reloadFollows = false;
        while (session.bot->runs().size() == runsBefore) {
            if (session.bot->Finished()) {
                state.SkipWithError(session.bot->failure().c_str());
                return;
            }
            const auto waitStart = Clock::now();
            if (AsyncTools::WorkerPool::Stepped()) AsyncTools::WorkerPool::RunSharedUntilIdle(std::chrono::seconds(20));
            const auto frameStart = Clock::now();
            const Engine::Scene* sceneBefore = scenes.GetSceneByName("Game_One");
            session.host->RunFrame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            waitMs += std::chrono::duration<double, std::milli>(frameStart - waitStart).count();
            const bool swapped = scenes.GetSceneByName("Game_One") != sceneBefore;
            const bool falling = session.Falling();
            fell = fell || falling;
            Step step = falling ? Fall : fell ? AfterFall : BeforeFall;
            if (swapped || reloadFollows) step = Reload;
            reloadFollows = swapped;
            stepMs[step] += ms;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - runStart).count();
        frames += session.host->frame() - before;
    }
    const double gameSeconds = static_cast<double>(frames) * App::GameHost::kFixedStep;
    const double runs = static_cast<double>(state.iterations());
    state.counters["realtime_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["realtime_x_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game_s_per_run"] = gameSeconds / runs;
    state.counters["worker_wait_ms"] = waitMs / runs;
    state.counters["before_fall_ms"] = stepMs[BeforeFall] / runs;
    state.counters["fall_ms"] = stepMs[Fall] / runs;
    state.counters["after_fall_ms"] = stepMs[AfterFall] / runs;
    state.counters["reload_ms"] = stepMs[Reload] / runs;
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(10);

// The frames of the fall, one run's fall per iteration: the median frame (main thread: the frame
// itself and the wait for the worker jobs it handed out), and the allocations of the frames in which
// no floor broke (the frame of a break pays its coins, which allocates).
void FallFrame(benchmark::State& state) {
    Session session;
    int breaks = 0;
    auto subscription = session.context().GetInstance<Game::Proto::Shared::FloorDestroyed>()->Subscribe(
        [&](std::int32_t, std::int32_t) { ++breaks; });
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (!session.Falling()) session.host->RunFrame();
        state.ResumeTiming();
        while (session.Falling()) {
            const int breaksBefore = breaks;
            const std::size_t allocationsBefore = t_allocations;
            const auto start = Clock::now();
            session.host->RunFrame();
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            // Counted before the look-ups below, which are the benchmark's and not the frame's.
            const std::size_t made = t_allocations - allocationsBefore;
            if (breaks == breaksBefore && session.Falling()) {
                ++steadyFrames;
                steadyAllocations += made;
                steadyFramesAllocating += made > 0 ? 1 : 0;
            }
        }
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames == 0 ? 0.0 : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    state.counters["steady_frames_allocating"] = static_cast<double>(steadyFramesAllocating);
}
BENCHMARK(FallFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
