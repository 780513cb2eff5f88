#include <App/GameHost.h>
#include <App/StopSignals.h>
#include <Brisendo.Core/Registry.h>
#include <Content/Scenes.h>
#include <Engine/Log.h>
#include <Engine/Random.h>
#include <Sdk/AnalyticsJournal.h>

#include <Jetfall.Libraries/Libraries.h>

#include <chrono>
#include <optional>
#include <string>

#ifdef JETFALL_HAS_AsyncTools
#include <AsyncTools/AsyncTools.h>
#endif

namespace App {

GameHost::GameHost(const HostOptions& options, const std::function<void(Brisendo::Core::Registry&)>& moreLibraries)
    : options_(options) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDirectory, ec);
    Engine::Log::SetFile(options_.logFile.empty() ? options_.dataDirectory / "jetfall.log" : options_.logFile);
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDirectory = options_.dataDirectory;
    runtimeOptions.resourcesDirectory = options_.assetsDirectory / "Resources";
    // Every host hands each frame its real-time delta, and real time is their sum: the desktop host's
    // deltas leave out the time spent paused, which the wall clock would not.
    runtimeOptions.clock = Engine::ClockMode::Simulated;
    runtime_ = std::make_unique<Engine::Runtime>(runtimeOptions);
    runtime_->application().internetReachability = options_.network;
    // The same seed (and input) gives the same run.
    Engine::Random::InitState(options_.seed);
#ifdef JETFALL_HAS_AsyncTools
    AsyncTools::Initialize();
#endif
    auto libraries = Jetfall::ShippedLibraries();
    if (moreLibraries) moreLibraries(*libraries);
    Content::RegisterAll(*runtime_, std::move(libraries));
}

GameHost::~GameHost() {
    runtime_.reset();
    // What the analytics services still buffer is written before the program ends.
    Sdk::AnalyticsJournal::CloseCurrent();
#ifdef JETFALL_HAS_AsyncTools
    // Waits for the worker pool's jobs, so a save being packed or written is finished.
    AsyncTools::Shutdown();
#endif
    // The last line of a complete log.
    Engine::Log::Info("Jetfall has shut down");
    Engine::Log::SetFile({});
}

void GameHost::Boot() { runtime_->scenes().LoadSceneAsync(Content::kFirstScene, Engine::LoadSceneMode::Single); }

void GameHost::RunFrame() { runtime_->RunFrame(kFixedStep); }

void GameHost::RunFrame(float realDelta) { runtime_->RunFrame(realDelta); }

void GameHost::RunFrames(long count) {
    for (long i = 0; i < count && !runtime_->application().quitRequested; ++i) RunFrame();
}

long RunHeadlessLoop(GameHost& host, const std::function<bool()>& stopRequested, FramePacer& pacer) {
    const std::optional<long> limit = host.options().frames;
    long frame = 0;
    // Simulated clocks and a fixed step: the run is the same every time for the same seed and input,
    // paced or not.
    while (!limit || frame < *limit) {
        if (stopRequested() || host.runtime().application().quitRequested) break;
        host.RunFrame();
        ++frame;
        if (!limit) pacer.WaitForNextFrame();
    }
    return frame;
}

int RunHeadless(const HostOptions& options) {
    // First, so that a signal during start-up also ends the program in order.
    StopSignals signals;
    {
        GameHost host(options);
        host.Boot();
        auto pacer = FramePacer::RealTime(
            std::chrono::duration_cast<FramePacer::Duration>(std::chrono::duration<double>(GameHost::kFixedStep)));
        const long frames = RunHeadlessLoop(host, [&] { return signals.requested(); }, pacer);
        if (signals.requested()) {
            Engine::Log::Info(std::string("Stopping on ") + StopSignals::Name(signals.signal()) + " after " +
                              std::to_string(frames) + " frames");
        }
    }
    return 0;
}

}  // namespace App
