#include <App/Bot.h>
#include <App/GameHost.h>
#include <App/ReplayScript.h>
#include <App/StopSignals.h>
#include <Brisendo.Core/Registry.h>
#include <Content/Scenes.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Random.h>
#include <Sdk/AnalyticsJournal.h>

#include <Jetfall.Libraries/Libraries.h>
#include <Sdk/HouseAdMediation.h>

#include <chrono>
#include <optional>
#include <string>

#ifdef JETFALL_HAS_AsyncTools
#include <AsyncTools/AsyncTools.h>
#include <AsyncTools/WorkerPool.h>
#endif
#ifdef JETFALL_HAS_Brisendo_Saves
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Saves/SaveScheduler.h>
#endif

namespace App {

namespace {

// The house-ad SDK made for this game copies these. Headless, nobody can press an ad's close button.
void ConfigureHouseAds(const HostOptions& options) {
    Sdk::HouseAdOptions houseAds;
    houseAds.autoClose = options.headless;
    houseAds.Apply(options.houseAds);
    Sdk::HouseAdOptions::Defaults() = houseAds;
}

// A save held back by the scheduler's burst window is made before the game goes, so the last
// changes of a session reach the file.
void FlushHeldSave(Engine::Runtime& runtime) {
#ifdef JETFALL_HAS_Brisendo_Saves
    Engine::Guarded("GameHost", "FlushHeldSave", [&] {
        auto* root = runtime.FindObjectOfType<Brisendo::Core::AppRoot>();
        if (root == nullptr || root->context() == nullptr) return;
        if (auto scheduler = root->context()->injectionBinder().TryGetInstance<Brisendo::Saves::SaveScheduler>()) scheduler->Flush();
    });
#else
    (void)runtime;
#endif
}

}  // namespace

GameHost::GameHost(const HostOptions& options, const std::function<void(Brisendo::Core::Registry&)>& moreLibraries)
    : options_(options) {
    // Before anything else: a recording that cannot be played stops the program with nothing done.
    std::shared_ptr<ReplayScript> replay;
    if (!options_.replay.empty()) {
        replay = std::make_shared<ReplayScript>(ReadInputRecording(options_.replay));
        options_.seed = replay->recording().seed;
    }
    deterministic_ = options_.headless || !options_.screenshot.empty() || replay;
    clockStart_ = replay ? replay->recording().start : ::Serialization::NowUtc();
    if (deterministic_) {
        ::Serialization::SetHeldNowUtc(clockStart_);
#ifdef JETFALL_HAS_AsyncTools
        AsyncTools::WorkerPool::SetStepped(true);
#endif
    }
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
    ConfigureHouseAds(options_);
    // The same seed (and input) gives the same run.
    Engine::Random::InitState(options_.seed);
#ifdef JETFALL_HAS_AsyncTools
    AsyncTools::Initialize();
#endif
    auto libraries = Jetfall::ShippedLibraries();
    if (moreLibraries) moreLibraries(*libraries);
    Content::RegisterAll(*runtime_, std::move(libraries));
    if (replay) {
        // Headless, the screen takes the recorded size, so every tap lands where it was made.
        if (options_.headless) runtime_->screen().SetSize(replay->recording().screenWidth, replay->recording().screenHeight);
        script_ = std::move(replay);
    }
}

GameHost::~GameHost() {
    if (recorder_) {
        try {
            recorder_->Finish(frame_);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The recording is incomplete: ") + error.what());
        }
    }
    FlushHeldSave(*runtime_);
    runtime_.reset();
    // What the analytics services still buffer is written before the program ends.
    Sdk::AnalyticsJournal::CloseCurrent();
#ifdef JETFALL_HAS_AsyncTools
    // Waits for the worker pool's jobs, so a save being packed or written is finished.
    AsyncTools::Shutdown();
#endif
    if (deterministic_) {
        ::Serialization::ReleaseNowUtc();
#ifdef JETFALL_HAS_AsyncTools
        AsyncTools::WorkerPool::SetStepped(false);
#endif
    }
    // The last line of a complete log.
    Engine::Log::Info("Jetfall has shut down");
    Engine::Log::SetFile({});
}

void GameHost::Boot() { runtime_->scenes().LoadSceneAsync(Content::kFirstScene, Engine::LoadSceneMode::Single); }

void GameHost::RunFrame() { RunFrame(kFixedStep); }

void GameHost::RunFrame(float realDelta) {
    BeforeFrame();
    runtime_->RunFrame(realDelta);
    AfterFrame();
}

void GameHost::BeforeFrame() {
    if (deterministic_) {
#ifdef JETFALL_HAS_AsyncTools
        // A job that hangs must not hang the game: past the bound the frames stop waiting for it (and
        // the run is no longer repeatable, which the log says).
        constexpr std::chrono::seconds kWorkerBound{20};
        if (AsyncTools::WorkerPool::Stepped() && !AsyncTools::WorkerPool::RunSharedUntilIdle(kWorkerBound)) {
            AsyncTools::WorkerPool::SetStepped(false);
            Engine::Log::Warning("Worker jobs still running after 20 seconds; the worker threads run freely from now on");
        }
#endif
        const auto elapsed = std::chrono::milliseconds(static_cast<std::int64_t>(runtime_->time().unscaledTimeAsDouble * 1000.0));
        ::Serialization::SetHeldNowUtc(clockStart_ + elapsed);
    }
    ++frame_;
    if (!options_.record.empty() && !recorder_) {
        // At the first frame: the desktop host sizes the screen after making the host.
        recorder_ = std::make_unique<InputRecorder>(options_.record, options_.seed, clockStart_, runtime_->screen().width,
                                                    runtime_->screen().height);
    }
    if (script_) script_->BeforeFrame(*runtime_, frame_);
}

void GameHost::AfterFrame() {
    if (recorder_) recorder_->AfterFrame(runtime_->input(), frame_);
}

void GameHost::RunFrames(long count) {
    for (long i = 0; i < count && !runtime_->application().quitRequested; ++i) RunFrame();
}

long RunHeadlessLoop(GameHost& host, const std::function<bool()>& stopRequested, FramePacer& pacer) {
    const std::optional<long> limit = host.options().frames;
    const bool paced = !limit && !host.HasInputScript();
    long frame = 0;
    // Simulated clocks and a fixed step: the run is the same every time for the same seed and input,
    // paced or not.
    while (!limit || frame < *limit) {
        if (stopRequested() || host.runtime().application().quitRequested || host.InputScriptFinished()) break;
        host.RunFrame();
        ++frame;
        if (paced) pacer.WaitForNextFrame();
    }
    return frame;
}

int RunHeadless(const HostOptions& options) {
    // First, so that a signal during start-up also ends the program in order.
    StopSignals signals;
    int code = 0;
    {
        GameHost host(options);
        std::shared_ptr<Bot> bot;
        if (options.autoplayRuns) {
            bot = std::make_shared<Bot>(options);
            host.SetInputScript(bot);
        }
        host.Boot();
        auto pacer = FramePacer::RealTime(
            std::chrono::duration_cast<FramePacer::Duration>(std::chrono::duration<double>(GameHost::kFixedStep)));
        const long frames = RunHeadlessLoop(host, [&] { return signals.requested(); }, pacer);
        if (signals.requested()) {
            Engine::Log::Info(std::string("Stopping on ") + StopSignals::Name(signals.signal()) + " after " +
                              std::to_string(frames) + " frames");
        }
        if (bot) code = bot->Conclude();
    }
    return code;
}

}  // namespace App
