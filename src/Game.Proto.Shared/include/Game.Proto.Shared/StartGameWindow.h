#pragma once

#include <Brisendo.Ui/Window.h>
#include <Engine/Object.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/PlayerStats.h>

#include <memory>

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game::Proto::Shared {

// The start screen, placed in the gameplay scene: it shows the best floor and starts the run once.
class StartGameWindow final : public Brisendo::Ui::Window {
public:
    // Set in the scene.
    Engine::Ref<Engine::Text> bestScore;
    Engine::Ref<Engine::Button> startButton;

    // Injected: StartGame, PlayerStats.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

    // The first press dispatches StartGame and closes the window; later ones do nothing.
    void OnStartGame();
    bool isClosing() const { return isClosing_; }

private:
    std::shared_ptr<StartGame> startGame_;
    std::shared_ptr<PlayerStats> playerStats_;
    bool isClosing_ = false;
};

}  // namespace Game::Proto::Shared
