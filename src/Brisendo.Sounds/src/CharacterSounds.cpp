/*
 * Passes character sounds on to the RandomPitchSound held in randomizer, which draws the pitch and
 * decides whether a running sound may be cut off.
 */
#include <Brisendo.Sounds/CharacterSounds.h>
#include <Brisendo.Sounds/SoundSettings.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Sounds {

void CharacterSounds::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    SoundSettings = binder.GetInstance<Brisendo::Sounds::SoundSettings>();
}

void CharacterSounds::PlaySound(const RandomSound& sound, bool canBeInterrupted) {
    auto* player = randomizer.Get();
    if (player == nullptr) {
        Engine::Log::Warning("CharacterSounds on '" + sceneObject().name() + "' has no RandomPitchSound");
        return;
    }
    player->Play(sound, canBeInterrupted);
}

// Interruptible, so the next step can restart the sound instead of being dropped.
void CharacterSounds::Footstep() { PlaySound(footstep, true); }

}  // namespace Brisendo::Sounds
