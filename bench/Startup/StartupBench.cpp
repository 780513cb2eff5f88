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
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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

bool LogHolds(const std::filesystem::path& log, const std::string& line) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find(line) != std::string::npos;
}

// Runs the program once per iteration with the given arguments (after the common ones) and reports
// the largest resident set any run reached: the peak memory of a whole process's life. With a
// `marker`, also how long after the start the program's log first held it (`first_frame_ms`).
void TimeProgram(benchmark::State& state, const std::filesystem::path& data, std::vector<std::string> extra,
                 const std::string& marker = {}) {
    const auto log = data / "bench.log";
    // JETFALL_BENCH_PROGRAM times another build of the program (a before and after).
    const char* other = std::getenv("JETFALL_BENCH_PROGRAM");
    const std::string program = other != nullptr && *other != '\0' ? other : JETFALL_PROGRAM;
    std::vector<std::string> args = {program, "--data-dir", data.string(), "--assets", JETFALL_ASSETS_DIR,
                                     "--log", log.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    long peakKilobytes = 0;
    double markedMilliseconds = 0.0;
    long markedRuns = 0;
    for (auto _ : state) {
        std::filesystem::remove(log);
        const auto started = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("could not start the program");
            break;
        }
        int status = 0;
        rusage usage{};
        if (marker.empty()) {
            ::wait4(pid, &status, 0, &usage);
        } else {
            bool marked = false;
            while (::wait4(pid, &status, WNOHANG, &usage) != pid) {
                if (!marked && LogHolds(log, marker)) {
                    marked = true;
                    markedMilliseconds +=
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (marked) ++markedRuns;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    // Only when every run said so (a build from before the log line has no such figure).
    if (!marker.empty() && markedRuns == static_cast<long>(state.iterations())) {
        state.counters["first_frame_ms"] = benchmark::Counter(markedMilliseconds, benchmark::Counter::kAvgIterations);
    }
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
// that takes a tap, until the program has shut down; `first_frame_ms` until that frame is drawn
// (the rest is the screenshot's encoding and the shutdown: the save written, the audio and video
// systems closed). Needs a display (xvfb-run).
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
    // The desktop host logs the frame once it is drawn, before it encodes the picture.
    TimeProgram(state, data, {"--frames", frames, "--screenshot", (data / "first.png").string()},
                "Frame " + frames + " drawn");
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
