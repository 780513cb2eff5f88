#include <App/GameHost.h>
#include <Content/Scenes.h>
#include <Engine/Log.h>
#include <Engine/Random.h>

#include <csignal>

#ifdef JETFALL_HAS_AsyncTools
#include <AsyncTools/AsyncTools.h>
#endif

namespace App {

GameHost::GameHost(const HostOptions& options) : options_(options) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDirectory, ec);
    Engine::Log::SetFile(options_.logFile.empty() ? options_.dataDirectory / "jetfall.log" : options_.logFile);
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDirectory = options_.dataDirectory;
    runtimeOptions.resourcesDirectory = options_.assetsDirectory / "Resources";
    runtimeOptions.clock = options_.headless ? Engine::ClockMode::Simulated : Engine::ClockMode::Wall;
    runtime_ = std::make_unique<Engine::Runtime>(runtimeOptions);
    runtime_->application().internetReachability = options_.network;
    // The same seed (and input) gives the same run.
    Engine::Random::InitState(static_cast<int>(options_.seed));
#ifdef JETFALL_HAS_AsyncTools
    AsyncTools::Initialize();
#endif
    Content::RegisterAll(*runtime_);
}

GameHost::~GameHost() {
    runtime_.reset();
#ifdef JETFALL_HAS_AsyncTools
    AsyncTools::Shutdown();
#endif
    Engine::Log::SetFile({});
}

void GameHost::Boot() { runtime_->scenes().LoadSceneAsync(Content::kFirstScene, Engine::LoadSceneMode::Single); }

void GameHost::RunFrame() { runtime_->RunFrame(kFixedStep); }

void GameHost::RunFrames(long count) {
    for (long i = 0; i < count && !runtime_->application().quitRequested; ++i) RunFrame();
}

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }
}  // namespace

int RunHeadless(const HostOptions& options) {
    GameHost host(options);
    host.Boot();
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // Simulated clocks and a fixed step: the run is the same every time for the same seed and input.
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (g_interrupted || host.runtime().application().quitRequested) break;
        host.RunFrame();
    }
    return 0;
}

}  // namespace App
