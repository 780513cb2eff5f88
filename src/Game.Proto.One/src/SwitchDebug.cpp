/*
 * A debug button that switches the triple jump on or off and ends the current run. The choice is
 * kept in the shared scene configuration, and the run ends through the same CompleteGame signal
 * that a finished fall sends.
 */
#include <Engine/SceneObject.h>
#include <Game.Proto.One/SwitchDebug.h>
#include <Inject/InjectionBinder.h>

#include <stdexcept>

namespace Game::Proto::One {

void SwitchDebug::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    gameSceneConfig_ = binder.GetInstance<Flow::GameSceneConfig>();
    completeGame_ = binder.GetInstance<Shared::CompleteGame>();
}

void SwitchDebug::Awake() {
    View::Awake();
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) throw std::logic_error("SwitchDebug needs a Button on its object");
    button_ = button;
    listener_ = button->onClick.AddListener([this] { OnClick(); });
}

// The button's listener captures this, so it is removed here unless the button was destroyed
// first.
void SwitchDebug::OnDestroy() {
    Engine::Button* button = button_.Get();
    if (button != nullptr && listener_) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

void SwitchDebug::OnClick() {
    if (!gameSceneConfig_) return;  // not injected: the view is switched off
    Flow::JumpConfig* jump = gameSceneConfig_->JumpConfig.get();
    // Without "jump" no scene could be chosen at all; there is nothing to flip.
    if (jump == nullptr) throw std::logic_error("SwitchDebug: the scene configuration has no jump configuration");
    // Flipped before the signal goes out, so that whatever reacts to the end of the run already
    // finds the new choice.
    jump->UseTripleJump = !jump->UseTripleJump;
    completeGame_->Dispatch();
}

}  // namespace Game::Proto::One
