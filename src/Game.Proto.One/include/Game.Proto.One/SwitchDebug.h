#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Event.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Inject/View.h>

#include <memory>
#include <optional>

namespace Game::Proto::One {

// A debug button (on the same object) that switches the gameplay variant: a click flips the scene
// configuration's choice and ends the run, so that the next load of the gameplay scene is the other
// variant's.
class SwitchDebug final : public Inject::View {
public:
    // Injected: GameSceneConfig, CompleteGame.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void OnDestroy() override;

    void OnClick();

private:
    std::shared_ptr<Flow::GameSceneConfig> gameSceneConfig_;
    std::shared_ptr<Shared::CompleteGame> completeGame_;
    Engine::Ref<Engine::Button> button_;
    std::optional<Engine::Event<>::ListenerId> listener_;
};

}  // namespace Game::Proto::One
