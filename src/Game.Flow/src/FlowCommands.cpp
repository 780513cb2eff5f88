#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Flow/FlowCommands.h>
#include <Game.Flow/GameSceneConfig.h>

#include <vector>

namespace Game::Flow {

std::string GameSceneName(const GameSceneConfig& config) {
    return config.JumpConfig && config.JumpConfig->UseTripleJump ? "Game" : "Game_One";
}

void InitSplashCommand::InjectFrom(Inject::InjectionBinder& binder) { Splash = binder.GetInstance<ISplash>(); }

void InitSplashCommand::Execute() { Splash->Init(); }

void ChooseProtoAssembly::InjectFrom(Inject::InjectionBinder& binder) { Binder = binder.GetInstance<Inject::InjectionBinder>(); }

void SwitchSceneCommand::InjectFrom(Inject::InjectionBinder& binder) {
    CoroutineProvider = binder.GetInstance<Brisendo::Core::ICoroutineProvider>();
}

namespace {

bool SurvivesSwitches(const Engine::Scene& scene) { return scene.name() == "Loader" || scene.name() == "Splash"; }

// The command object stays alive while it is retained; `release` is empty when it does not block.
Engine::Routine SwitchScene(std::string sceneName, std::function<void()> release) {
    auto& scenes = Engine::Runtime::Current().scenes();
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
    auto load = scenes.LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    while (!load->isDone()) co_await Engine::WaitForSeconds(0.1f);
    if (Engine::Scene* loaded = load->scene()) scenes.SetActiveScene(*loaded);
    if (release) release();
}

}  // namespace

void SwitchSceneCommand::Execute() {
    std::function<void()> release;
    if (BlockExecution()) {
        Retain();
        release = [this] { Release(); };
    }
    CoroutineProvider->StartCoroutine(SwitchScene(Scene(), std::move(release)));
}

void SwitchToGameCommand::InjectFrom(Inject::InjectionBinder& binder) {
    SwitchSceneCommand::InjectFrom(binder);
    GameSceneConfig = binder.GetInstance<Flow::GameSceneConfig>();
}

std::string SwitchToGameCommand::Scene() const { return GameSceneName(*GameSceneConfig); }

void RemoveSplashCommand::InjectFrom(Inject::InjectionBinder& binder) {
    Splash = binder.GetInstance<ISplash>();
    GameStarted = binder.GetInstance<Flow::GameStarted>();
}

void RemoveSplashCommand::Execute() {
    Retain();
    GameStarted->Dispatch();
    Splash->Remove([this] { Release(); }, 0.9f);
}

void ShowSplashCommand::InjectFrom(Inject::InjectionBinder& binder) { Splash = binder.GetInstance<ISplash>(); }

void ShowSplashCommand::Execute() {
    Splash->Show([] {}, 0.4f);
}

void UnloadGameSceneCommand::InjectFrom(Inject::InjectionBinder& binder) {
    CoroutineProvider = binder.GetInstance<Brisendo::Core::ICoroutineProvider>();
    GameSceneConfig = binder.GetInstance<Flow::GameSceneConfig>();
}

namespace {
Engine::Routine UnloadActive(std::function<void()> release) {
    auto& scenes = Engine::Runtime::Current().scenes();
    if (Engine::Scene* active = scenes.GetActiveScene()) co_await Engine::WaitForOperation(scenes.UnloadSceneAsync(*active));
    release();
}
}  // namespace

void UnloadGameSceneCommand::Execute() {
    Retain();
    CoroutineProvider->StartCoroutine(UnloadActive([this] { Release(); }));
}

}  // namespace Game::Flow
