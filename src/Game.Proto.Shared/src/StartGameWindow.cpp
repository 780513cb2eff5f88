/*
 * Shows the best floor reached so far and starts a run when the button is pressed, then closes
 * itself.
 */
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <Inject/InjectionBinder.h>

#include <string>

namespace Game::Proto::Shared {

void StartGameWindow::InjectFrom(Inject::InjectionBinder& binder) {
    Window::InjectFrom(binder);
    startGame_ = binder.GetInstance<StartGame>();
    playerStats_ = binder.GetInstance<PlayerStats>();
}

void StartGameWindow::Start() {
    if (bestScore) bestScore->SetText(std::to_string(playerStats_->BestFloor));
    if (startButton) {
        Engine::Ref<StartGameWindow> self(this);
        startButton->onClick.AddListener([self] {
            if (self) self->OnStartGame();
        });
    }
}

void StartGameWindow::OnStartGame() {
    // The button can be pressed again before the window is gone; without this flag a second
    // StartGame would be sent for the same run.
    if (isClosing_) return;
    isClosing_ = true;
    startGame_->Dispatch();
    Close();
}

}  // namespace Game::Proto::Shared
