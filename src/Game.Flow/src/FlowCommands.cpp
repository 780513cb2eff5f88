/*
 * Implements the commands that carry the game from one scene to the next behind the splash.
 * Commands that must wait call Retain, start a coroutine or a splash removal, and call Release
 * from its completion callback. A scene switch unloads the old scenes, loads the new one
 * additively, makes it active and then reports its end, which for SwitchToGameCommand reopens the
 * restart gate. In a restart the unload command and the switch run side by side, so both may ask
 * to unload the same scene.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Flow/FlowCommands.h>
#include <Game.Flow/GameSceneConfig.h>

#include <utility>
#include <vector>

namespace Game::Flow {

std::string GameSceneName(const GameSceneConfig& config) {
    // A configuration without "jump" counts as the switch being off and gives "Game_One".
    return config.JumpConfig && config.JumpConfig->UseTripleJump ? "Game" : "Game_One";
}

bool IsGameplayScene(const std::string& sceneName) { return sceneName == "Game" || sceneName == "Game_One"; }

void InitSplashCommand::InjectFrom(Inject::InjectionBinder& binder) { Splash = binder.GetInstance<ISplash>(); }

void InitSplashCommand::Execute() { Splash->Init(); }

void ChooseProtoAssembly::InjectFrom(Inject::InjectionBinder& binder) { Binder = binder.GetInstance<Inject::InjectionBinder>(); }

void SwitchSceneCommand::InjectFrom(Inject::InjectionBinder& binder) {
    CoroutineProvider = binder.GetInstance<Brisendo::Core::ICoroutineProvider>();
}

namespace {

bool SurvivesSwitches(const Engine::Scene& scene) { return scene.name() == "Loader" || scene.name() == "Splash"; }

// Runs its callback once: when told to, or at the latest when the routine holding it goes.
class OnExit {
public:
    explicit OnExit(std::function<void()> callback) : callback_(std::move(callback)) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { Run(); }
    void Run() {
        // The member is emptied before the callback runs, so the destructor's call after an
        // explicit Run does nothing.
        if (callback_) std::exchange(callback_, nullptr)();
    }

private:
    std::function<void()> callback_;
};

// The command object stays alive while it is retained; `release` is empty when it does not block.
Engine::Routine SwitchScene(std::string sceneName, std::function<void()> release, std::function<void()> ended) {
    // Created before the first wait, so the end is reported even if the routine is destroyed
    // halfway or an exception leaves it.
    OnExit exit(std::move(ended));
    auto& scenes = Engine::Runtime::Current().scenes();
    // The scenes are collected first because unloading changes the list being indexed. The
    // references are checked again before use, as a scene may disappear during an earlier wait.
    std::vector<Engine::Ref<Engine::Scene>> others;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        Engine::Scene& scene = scenes.GetSceneAt(i);
        if (!SurvivesSwitches(scene)) others.emplace_back(&scene);
    }
    for (auto& scene : others) {
        // A scene already on its way out (a restart unloads the gameplay scene at the same time)
        // hands back the operation that is unloading it.
        if (scene) co_await Engine::WaitForOperation(scenes.UnloadSceneAsync(*scene));
    }
    // Additive loading leaves "Loader" and "Splash" in place.
    auto load = scenes.LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    co_await Engine::WaitForOperation(load);
    if (Engine::Scene* loaded = load->scene()) scenes.SetActiveScene(*loaded);
    // The end is reported before the release, so the restart gate is already open when the next
    // command of a sequence runs.
    exit.Run();
    if (release) release();
}

}  // namespace

void SwitchSceneCommand::Execute() {
    std::function<void()> release;
    if (BlockExecution()) {
        Retain();
        release = [this] { Release(); };
    }
    // Scene() and OnSwitchEnded() are evaluated now and passed by value, so the routine needs the
    // command itself only for the release.
    CoroutineProvider->StartCoroutine(SwitchScene(Scene(), std::move(release), OnSwitchEnded()));
}

void SwitchToGameCommand::InjectFrom(Inject::InjectionBinder& binder) {
    SwitchSceneCommand::InjectFrom(binder);
    GameSceneConfig = binder.GetInstance<Flow::GameSceneConfig>();
    Restarts = binder.GetInstance<RestartGate>();
}

std::string SwitchToGameCommand::Scene() const { return GameSceneName(*GameSceneConfig); }

std::function<void()> SwitchToGameCommand::OnSwitchEnded() const {
    // Captures the gate and not the command, which keeps the gate alive until the switch ends. At
    // start-up no restart is under way and End changes nothing.
    return [restarts = Restarts] { restarts->End(); };
}

void RemoveSplashCommand::InjectFrom(Inject::InjectionBinder& binder) {
    Splash = binder.GetInstance<ISplash>();
    GameStarted = binder.GetInstance<Flow::GameStarted>();
}

void RemoveSplashCommand::Execute() {
    // Retained before the removal starts, because a splash may call back at once.
    Retain();
    GameStarted->Dispatch();
    Splash->Remove([this] { Release(); }, 0.9f);
}

void ShowSplashCommand::InjectFrom(Inject::InjectionBinder& binder) { Splash = binder.GetInstance<ISplash>(); }

void ShowSplashCommand::Execute() {
    // Not retained, so the commands after it do not wait for the splash to be shown.
    Splash->Show([] {}, 0.4f);
}

void UnloadGameSceneCommand::InjectFrom(Inject::InjectionBinder& binder) {
    CoroutineProvider = binder.GetInstance<Brisendo::Core::ICoroutineProvider>();
    GameSceneConfig = binder.GetInstance<Flow::GameSceneConfig>();
}

namespace {
Engine::Routine UnloadActive(std::function<void()> release) {
    auto& scenes = Engine::Runtime::Current().scenes();
    Engine::Scene* active = scenes.GetActiveScene();
    if (active != nullptr && IsGameplayScene(active->name())) {
        co_await Engine::WaitForOperation(scenes.UnloadSceneAsync(*active));
    } else {
        Engine::Log::Warning("UnloadGameSceneCommand: the active scene " + (active ? active->name() : std::string("(none)")) +
                             " is not a gameplay scene, nothing is unloaded");
    }
    // Runs on both paths; without it, a command that found nothing to unload would stay retained.
    release();
}
}  // namespace

void UnloadGameSceneCommand::Execute() {
    Retain();
    CoroutineProvider->StartCoroutine(UnloadActive([this] { Release(); }));
}

}  // namespace Game::Flow
