#pragma once

// The whole game, booted headless over a data directory of its own: what every test that plays the
// real program shares. Header-only, so that only the tests that include it link the host.
#include <App/GameHost.h>
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Runtime.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Inject/InjectionBinder.h>
#include <TestSupport/TempDir.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace TestSupport {

class BootedGame {
public:
    using Libraries = std::function<void(Brisendo::Core::Registry&)>;

    TempDir data;
    std::unique_ptr<App::GameHost> host;

    ~BootedGame() { Shutdown(); }

    // The shipped assets: the test target's JETFALL_ASSETS_DIR, else the JETFALL_ASSETS setting.
    static std::filesystem::path ShippedAssets() {
#ifdef JETFALL_ASSETS_DIR
        return JETFALL_ASSETS_DIR;
#else
        const char* assets = std::getenv("JETFALL_ASSETS");
        return assets != nullptr ? assets : "assets";
#endif
    }

    // A fresh host that has not booted yet, so that a test can wrap a scene before the first frame.
    App::GameHost& Create(const std::filesystem::path& assets = ShippedAssets(), const Libraries& more = {}) {
        Shutdown();
        App::HostOptions options;
        options.headless = true;
        options.dataDirectory = data.path();
        options.assetsDirectory = assets;
        host = std::make_unique<App::GameHost>(options, more);
        return *host;
    }
    void Boot(const std::filesystem::path& assets = ShippedAssets(), const Libraries& more = {}) {
        Create(assets, more).Boot();
    }
    // Ends the game in order (a save being written finishes); the next boot starts a new process's life.
    void Shutdown() {
        host.reset();
        Brisendo::Core::AppRoot::Inited = false;
    }

    Engine::Runtime& runtime() { return host->runtime(); }
    // The application context once the root has made it, else null.
    Inject::InjectionBinder* TryContext() {
        auto* root = host ? host->runtime().FindObjectOfType<Brisendo::Core::AppRoot>() : nullptr;
        return root && root->context() ? &root->context()->injectionBinder() : nullptr;
    }
    Inject::InjectionBinder& context() {
        if (auto* binder = TryContext()) return *binder;
        throw std::logic_error("the application context does not exist yet");
    }
    bool GameStarted() {
        auto* binder = TryContext();
        return binder && binder->GetInstance<Game::Flow::GameStartedAwaiter>()->gameStarted();
    }
    // Runs frames until the condition holds, at most `limit` of them.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) host->RunFrame();
        return condition();
    }
    // Runs frames until the condition holds. The headless host finishes the worker jobs of a frame
    // before the next one, so how many frames a wait for a worker takes (the configuration fetch, the
    // reading or writing of the save) is the same on any machine; the wall-clock ceiling only ends a
    // wait that would otherwise never end, and is far beyond any machine's start-up.
    bool RunUntilWithin(const std::function<bool()>& condition,
                        std::chrono::steady_clock::duration ceiling = std::chrono::minutes(2)) {
        const auto giveUp = std::chrono::steady_clock::now() + ceiling;
        while (!condition() && std::chrono::steady_clock::now() < giveUp) host->RunFrame();
        return condition();
    }
    bool RunUntilStarted() {
        return RunUntilWithin([&] { return GameStarted(); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) host->RunFrame();
    }
    std::filesystem::path SaveFile() const { return data.path() / "save.dat"; }
};

}  // namespace TestSupport
