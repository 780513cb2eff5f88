#pragma once

#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Brisendo.Utils/PrefsStoredValue.h>
#include <Engine/Object.h>
#include <Inject/Injectable.h>

#include <memory>
#include <optional>

namespace Engine {
class AudioMixer;
class AudioSource;
}  // namespace Engine

namespace Brisendo::Sounds {

// The game's music and effects over the one SoundsView: the music plays on the view's source, each
// effect on an object made from the view's template, and the mixer's "music" and "sound" volumes
// follow the player's stored switches "music" and "sound" (0 dB on, -80 dB off) and fall silent
// while an ad mutes the game.
class Sounds : public ISounds, public virtual Inject::IInjectable {
public:
    // Binds to the SoundsView of the loaded scenes.
    void PostConstruct() override;

    bool SoundsEnabled() const override;
    void SetSoundsEnabled(bool enabled) override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool enabled) override;
    bool SoundsSetting() const override;
    bool MusicSetting() const override;
    void PlayTheme(Engine::AudioClipPtr clip) override;
    void PlaySound(Engine::AudioClipPtr clip, float volume, float delay) override;
    void Mute() override;
    void Unmute() override;
    bool Muted() const override { return muteDepth_ > 0; }
    void ApplyDefaultSettings(bool music, bool sound) override;

    bool settingsApplied() const { return musicEnabled_.has_value() && soundsEnabled_.has_value(); }

private:
    // The view, found again if the one bound before has gone; null (logged once) when there is none.
    SoundsView* View();
    void ApplyMixer();
    void SetVolume(const char* parameter, bool audible);
    const Utils::PrefsStoredValue<bool>& Require(
        const std::optional<Utils::PrefsStoredValue<bool>>& value) const;

    Engine::Ref<SoundsView> view_;
    Engine::Ref<Engine::AudioSource> source_;
    std::shared_ptr<Engine::AudioMixer> mixer_;
    bool reportedMissingView_ = false;
    std::optional<Utils::PrefsStoredValue<bool>> musicEnabled_;
    std::optional<Utils::PrefsStoredValue<bool>> soundsEnabled_;
    int muteDepth_ = 0;
};

}  // namespace Brisendo::Sounds
