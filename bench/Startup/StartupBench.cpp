// Start-up cost: the whole program from exec to GameStarted and exit, headless and in the window,
// with the peak memory of each, and the same boot inside one process (what of it is ours).
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path FreshDataDirectory() {
    auto dir = std::filesystem::temp_directory_path() / ("jetfall-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Frames from the first scene to GameStarted, found by booting once in this process.
long FramesToGameStarted(const std::filesystem::path& data) {
    Brisendo::Core::AppRoot::Inited = false;
    App::HostOptions options;
    options.headless = true;
    options.dataDirectory = data;
    options.assetsDirectory = JETFALL_ASSETS_DIR;
    App::GameHost host(options);
    host.Boot();
    for (long frame = 1; frame < 1000; ++frame) {
        host.RunFrame();
        auto* root = host.runtime().FindObjectOfType<Brisendo::Core::AppRoot>();
        if (root && root->context() &&
            root->context()->injectionBinder().GetInstance<Game::Flow::GameStartedAwaiter>()->gameStarted()) {
            return frame;
        }
    }
    return 1000;
}

// Runs the program once per iteration with the given arguments (after the common ones) and reports
// the largest resident set any run reached: the peak memory of a whole process's life.
void TimeProgram(benchmark::State& state, const std::filesystem::path& data, std::vector<std::string> extra) {
    std::vector<std::string> args = {JETFALL_PROGRAM, "--data-dir", data.string(), "--assets", JETFALL_ASSETS_DIR,
                                     "--log", (data / "bench.log").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    long peakKilobytes = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("could not start the program");
            break;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}

// From exec to the frame on which the game has started (the first frame that takes a tap), then exit.
void WholeProcessToGameStarted(benchmark::State& state) {
    const auto data = FreshDataDirectory();
    const std::string frames = std::to_string(FramesToGameStarted(data));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    TimeProgram(state, data, {"--headless", "--frames", frames});
    state.counters["frames"] = std::stod(frames);
    std::filesystem::remove_all(data);
}
BENCHMARK(WholeProcessToGameStarted)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same in the window (hidden, offscreen): the window, the GL context and the first drawn frame
// that takes a tap. Needs a display (xvfb-run).
void WindowedProcessToGameStarted(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const auto data = FreshDataDirectory();
    const std::string frames = std::to_string(FramesToGameStarted(data));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    TimeProgram(state, data, {"--frames", frames, "--screenshot", (data / "first.png").string()});
    state.counters["frames"] = std::stod(frames);
    std::filesystem::remove_all(data);
}
BENCHMARK(WindowedProcessToGameStarted)->Unit(benchmark::kMillisecond)->UseRealTime();

void InProcessBootToGameStarted(benchmark::State& state) {
    const auto data = FreshDataDirectory();
    for (auto _ : state) benchmark::DoNotOptimize(FramesToGameStarted(data));
    std::filesystem::remove_all(data);
}
BENCHMARK(InProcessBootToGameStarted)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
