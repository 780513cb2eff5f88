/*
 * Plays one clip at a time on a single audio source, found or added on first use, with a new pitch
 * for each sound. The flag kept from the last sound started decides whether a later request may
 * replace it.
 */
#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>

namespace Brisendo::Sounds {

Engine::AudioSource* RandomPitchSound::source() {
    if (!source_) source_ = GetComponent<Engine::AudioSource>();
    if (!source_) source_ = &sceneObject().AddComponent<Engine::AudioSource>();
    return source_.Get();
}

void RandomPitchSound::Start() {
    // Character content is built apart from the mixer; unrouted, its sounds would ignore the switch.
    if (auto* view = Engine::Runtime::Current().FindObjectOfType<SoundsView>(true))
        view->RouteEffect(*source());
}

void RandomPitchSound::Play(const RandomSound& sound, bool canBeInterrupted) {
    if (!std::isfinite(sound.min) || !std::isfinite(sound.max)) {
        throw std::invalid_argument("A character sound's pitch range must be finite");
    }
    Engine::AudioSource& audio = *source();
    // Tests the flag of the sound already playing, not the new request's; once the source is
    // silent, the old flag no longer blocks.
    if (!canBeInterrupted_ && audio.isPlaying()) return;
    if (!sound.clip) return;
    audio.SetClip(sound.clip);
    audio.SetPitch(random->Range(sound.min, sound.max));
    audio.Play();
    canBeInterrupted_ = canBeInterrupted;
}

}  // namespace Brisendo::Sounds
