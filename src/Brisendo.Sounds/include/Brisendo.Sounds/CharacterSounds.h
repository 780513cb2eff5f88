#pragma once

#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Engine/Object.h>
#include <Inject/View.h>

#include <memory>

namespace Brisendo::Sounds {

class SoundSettings;

// The character's voice: footsteps from its animation, and the gameplay's own sounds (jump, blast,
// ouch...), which the footsteps never cut.
class CharacterSounds : public Inject::View {
public:
    Engine::Ref<RandomPitchSound> randomizer;
    RandomSound footstep;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    void PlaySound(const RandomSound& sound, bool canBeInterrupted);
    // Called by the character's animation; a footstep may be cut by any later sound.
    void Footstep();

    std::shared_ptr<Brisendo::Sounds::SoundSettings> SoundSettings;
};

}  // namespace Brisendo::Sounds
