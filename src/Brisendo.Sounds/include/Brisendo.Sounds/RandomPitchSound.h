#pragma once

#include <Engine/Audio/AudioClip.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Random.h>

namespace Engine {
class AudioSource;
}

namespace Brisendo::Sounds {

// One character sound as the scene sets it: the clip and the range its pitch is drawn from (both
// ends within [-3, 3]).
struct RandomSound {
    Engine::AudioClipPtr clip;
    float min = 1.f;
    float max = 1.f;
};

// Plays character sounds on the audio source of its object, each at a random pitch. A sound played
// as not interruptible plays to its end: requests that come while it sounds are ignored.
class RandomPitchSound : public Engine::Behaviour {
public:
    // Routes the source through the effects group of the SoundsView when the scene left it unrouted.
    void Start() override;

    // Nothing without a clip; a pitch range that is not finite is an std::invalid_argument.
    void Play(const RandomSound& sound, bool canBeInterrupted);

    bool canBeInterrupted() const { return canBeInterrupted_; }
    Engine::AudioSource* source();

    // The pitches are drawn from this source, so a seeded run repeats itself.
    Engine::RandomSource* random = &Engine::Random::shared();

private:
    Engine::Ref<Engine::AudioSource> source_;
    bool canBeInterrupted_ = true;
};

}  // namespace Brisendo::Sounds
