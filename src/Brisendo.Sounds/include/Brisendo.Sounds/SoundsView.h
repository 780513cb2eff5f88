#pragma once

#include <Engine/Behaviour.h>

#include <memory>
#include <string>

namespace Engine {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace Engine

namespace Brisendo::Sounds {

// The mixer's exposed volumes, in decibels: 0 is full volume, Engine::kSilenceDecibels silence.
inline constexpr const char* kMusicParameter = "music";
inline constexpr const char* kSoundParameter = "sound";

// The one object that carries the game's music source and its mixer, placed in the scene that is
// loaded when the modules start. It survives every scene change. Its object holds the music source;
// the fields are what the scene sets.
class SoundsView : public Engine::Behaviour {
public:
    // The template path of the object spawned for each effect (it carries a SoundObject).
    std::string SoundPrefab;
    // The mixer with the exposed parameters "music" and "sound".
    std::shared_ptr<Engine::AudioMixer> Mixer;
    // The group effects are heard through (the one behind "sound").
    std::shared_ptr<Engine::AudioMixerGroup> SoundGroup;

    void Awake() override;

    // Routes a source that plays no group yet through SoundGroup, so the player's sound switch and
    // an ad's silence reach it.
    void RouteEffect(Engine::AudioSource& source) const;
};

}  // namespace Brisendo::Sounds
