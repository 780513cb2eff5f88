/*
 * Ends the scripted jump as soon as its animator state is entered, handing the character to
 * TheGuy's fall.
 */
#include "CharacterOfAnimator.h"

#include <Engine/Log.h>
#include <Game.Proto.One/JumpStates.h>

namespace Game::Proto::One {

void JumpOverBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    CharacterController& character = CharacterOf(animator);
    Engine::Log::Info("JumpEnd");
    character.JumpIsOver();
}

}  // namespace Game::Proto::One
