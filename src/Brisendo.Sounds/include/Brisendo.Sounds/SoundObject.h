#pragma once

#include <Engine/Audio/AudioClip.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>

namespace Engine {
class AudioSource;
}

namespace Brisendo::Sounds {

// One effect: plays a clip once on the audio source of its own object, then destroys the object as
// soon as the source has fallen silent.
class SoundObject : public Engine::Behaviour {
public:
    // Volume in [0, 1] and delay in seconds (real time) must be finite (std::invalid_argument
    // otherwise, and nothing plays). A delay of 0 or less plays at once.
    void Play(Engine::AudioClipPtr clip, float volume, float delay);

    bool removeOnEnd() const { return removeOnEnd_; }
    Engine::AudioSource* source() const { return source_.Get(); }

    void Update() override;

private:
    bool removeOnEnd_ = false;
    Engine::Ref<Engine::AudioSource> source_;
};

}  // namespace Brisendo::Sounds
