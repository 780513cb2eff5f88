/*
 * Carries one effect from start to removal: Play prepares the source and arms removeOnEnd_, and
 * Update then destroys the object once the source stops.
 */
#include <Brisendo.Sounds/SoundObject.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>

namespace Brisendo::Sounds {

void SoundObject::Play(Engine::AudioClipPtr clip, float volume, float delay) {
    if (!std::isfinite(volume) || !std::isfinite(delay)) {
        throw std::invalid_argument("A sound's volume and delay must be finite numbers");
    }
    auto* source = GetComponent<Engine::AudioSource>();
    if (source == nullptr) source = &sceneObject().AddComponent<Engine::AudioSource>();
    source_ = source;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    // Set before playing: a source that cannot play leaves the object to be removed next frame.
    removeOnEnd_ = true;
    // The wait must count as playing, or Update would destroy the object before the sound starts.
    if (delay > 0.f) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void SoundObject::Update() {
    if (!removeOnEnd_) return;
    auto* source = source_.Get();
    // A source that has gone counts as finished, so the object does not linger.
    if (source == nullptr || !source->isPlaying()) {
        removeOnEnd_ = false;
        Engine::Destroy(sceneObject());
    }
}

}  // namespace Brisendo::Sounds
