#pragma once

#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto::Shared {

// Shows the fuel gauge of the variant being played and hides the other.
class BoosterSwitcher final : public Inject::View {
public:
    // Set in the scene.
    Engine::Ref<Engine::SceneObject> tripleJumpBooster;
    Engine::Ref<Engine::SceneObject> oneJumpBooster;

    // Injected: GameSceneConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

private:
    std::shared_ptr<Flow::GameSceneConfig> gameSceneConfig_;
};

}  // namespace Game::Proto::Shared
