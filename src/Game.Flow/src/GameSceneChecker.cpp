/*
 * Makes the configured gameplay scene the active one on start, then dispatches GameSceneLoaded a
 * frame later; injection must have filled both members before Start reads them.
 */
#include <AsyncTools/Extensions.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Flow/FlowCommands.h>
#include <Game.Flow/GameSceneChecker.h>
#include <Game.Flow/GameSceneConfig.h>

namespace Game::Flow {

void GameSceneChecker::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    GameSceneConfig = binder.GetInstance<Flow::GameSceneConfig>();
    GameSceneLoaded = binder.GetInstance<Flow::GameSceneLoaded>();
}

void GameSceneChecker::Start() {
    const bool useTripleJump = GameSceneConfig->JumpConfig && GameSceneConfig->JumpConfig->UseTripleJump;
    Engine::Log::Info(std::string("Use triple jump? : ") + (useTripleJump ? "True" : "False"));
    const std::string sceneName = GameSceneName(*GameSceneConfig);
    Engine::Log::Info("Active scene: " + sceneName);
    auto& scenes = Engine::Runtime::Current().scenes();
    // When the lookup gives null the active scene stays as it was, and the signal below still goes
    // out.
    if (Engine::Scene* scene = scenes.GetSceneByName(sceneName)) scenes.SetActiveScene(*scene);
    // The lambda captures the signal itself, not this object's member.
    AsyncTools::Extensions::ExecuteInNextFrame(*this, [signal = GameSceneLoaded] { signal->Dispatch(); });
}

}  // namespace Game::Flow
