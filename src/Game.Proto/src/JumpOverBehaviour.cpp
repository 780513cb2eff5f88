/*
 * Logs the end of a jump on state entry and has the character voice one springBoard sound picked
 * at random.
 */
#include "CharacterOfAnimator.h"
#include "CharacterVoice.h"

#include <Engine/Log.h>
#include <Engine/Random.h>
#include <Game.Proto/JumpStates.h>

namespace Game::Proto {

void JumpOverBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    CharacterController& character = CharacterOf(animator);
    Engine::Log::Info("JumpEnd");
    if (springBoard.empty()) return;
    // The index fits only because Range leaves out its upper bound.
    const int pick = Engine::Random::Range(0, static_cast<int>(springBoard.size()));
    Say(character, springBoard[static_cast<std::size_t>(pick)]);
}

}  // namespace Game::Proto
