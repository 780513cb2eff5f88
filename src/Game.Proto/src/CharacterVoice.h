#pragma once

#include <Brisendo.Sounds/CharacterSounds.h>
#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Game.Proto/CharacterController.h>

namespace Game::Proto {

// The character's own sounds go through its voice, which no footstep cuts; a character without one is
// silent.
inline void Say(const CharacterController& character, const Brisendo::Sounds::RandomSound& sound) {
    if (auto* voice = character.sceneObject().GetComponentInChildren<Brisendo::Sounds::CharacterSounds>())
        voice->PlaySound(sound, false);
}

}  // namespace Game::Proto
