#pragma once

#include <Engine/Audio/AudioClip.h>

#include <memory>

namespace Brisendo::Sounds {

// Music and one-shot effects with the player's two switches. The switches are stored settings: they
// exist once the game's defaults have been applied (`ApplyDefaultSettings`), and no one reads or
// writes them earlier.
//
// An ad silences the game without touching what the player chose: while muted, SoundsEnabled and
// MusicEnabled read false and the mixer is silent, but the stored switches (SoundsSetting,
// MusicSetting) keep the player's values, so nested ads or a process killed during an ad can never
// leave them off.
class ISounds {
public:
    virtual ~ISounds() = default;

    // What plays now: the player's switch, and false while an ad has muted the game.
    virtual bool SoundsEnabled() const = 0;
    // Sets and stores the player's switch (heard once no ad mutes the game).
    virtual void SetSoundsEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    // The player's own switches as stored, whether or not an ad mutes the game (what a settings
    // toggle shows). The defaults suit a service that never mutes.
    virtual bool SoundsSetting() const { return SoundsEnabled(); }
    virtual bool MusicSetting() const { return MusicEnabled(); }
    // Plays the clip on the music source whether or not music is on: the mixer decides what is heard.
    // The clip that already plays goes on.
    virtual void PlayTheme(Engine::AudioClipPtr clip) = 0;
    // One effect: nothing when the clip is absent or sounds are off (or muted). Volume and delay
    // must be finite (std::invalid_argument otherwise).
    virtual void PlaySound(Engine::AudioClipPtr clip, float volume, float delay) = 0;
    // Silence for the length of an ad. Calls nest: the game is heard again after as many Unmute
    // calls as there were Mute calls; an Unmute without a Mute does nothing.
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool Muted() const { return false; }
    virtual void ApplyDefaultSettings(bool music, bool sound) = 0;
};

}  // namespace Brisendo::Sounds
