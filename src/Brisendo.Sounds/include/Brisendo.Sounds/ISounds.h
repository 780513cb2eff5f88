#pragma once

#include <Engine/Audio/AudioClip.h>

#include <memory>

namespace Brisendo::Sounds {

// Music and one-shot effects with the player's two switches. The switches are stored settings: they
// exist once the game's defaults have been applied (`ApplyDefaultSettings`), and no one reads or
// writes them earlier.
class ISounds {
public:
    virtual ~ISounds() = default;

    virtual bool SoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    // Plays the clip on the music source whether or not music is on: the mixer decides what is heard.
    virtual void PlayTheme(Engine::AudioClipPtr clip) = 0;
    // One effect: nothing when the clip is absent or sounds are off.
    virtual void PlaySound(Engine::AudioClipPtr clip, float volume, float delay) = 0;
    // Silence for the length of an ad; Unmute gives back what the player had.
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual void ApplyDefaultSettings(bool music, bool sound) = 0;
};

}  // namespace Brisendo::Sounds
