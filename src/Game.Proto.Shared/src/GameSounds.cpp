/*
 * Plays the theme whenever the game scene has loaded and a sound when a floor breaks. Prepare
 * needs the injected services; it applies the sound and vibration settings, warns about impacts
 * without a sound and subscribes to both signals. Break sounds are throttled by timer_, which a
 * tween counts down to zero.
 */
#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Brisendo.Sounds/SoundSettings.h>
#include <Engine/Log.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/GameSounds.h>
#include <Inject/InjectionBinder.h>
#include <Tween/Tween.h>

namespace Game::Proto::Shared {

void GameSounds::InjectFrom(Inject::InjectionBinder& binder) {
    Sounds = binder.GetInstance<Brisendo::Sounds::ISounds>();
    Vibrations = binder.GetInstance<Brisendo::Sounds::IVibrations>();
    SoundSettings = binder.GetInstance<Brisendo::Sounds::SoundSettings>();
    GameSceneLoaded = binder.GetInstance<Flow::GameSceneLoaded>();
    FloorDestroyed = binder.GetInstance<Shared::FloorDestroyed>();
}

// The tween writes timer_ through this, so it has to stop before the object goes.
GameSounds::~GameSounds() { timerTween_.Kill(); }

void GameSounds::Prepare() {
    const Brisendo::Sounds::SoundSettingsData& data = SoundSettings->Values();
    Sounds->ApplyDefaultSettings(data.musicEnabled, data.soundEnabled);
    Vibrations->ApplyDefaultSettings(data.vibrationsEnabled);
    for (const auto impact : {Brisendo::Sounds::FloorImpact::Light, Brisendo::Sounds::FloorImpact::Medium,
                              Brisendo::Sounds::FloorImpact::Large}) {
        if (!data.FloorDestroySound(impact)) {
            Engine::Log::Warning("The sound settings have no floor sound for the impact " +
                                 std::string(Serialization::EnumToName(impact).value_or("?")) +
                                 ": such floors sound like another weight");
        }
    }
    // Prepared once; a second call must not double the listeners.
    sceneLoaded_ = GameSceneLoaded->Subscribe([this] { PlayTheme(); });
    floorDestroyed_ = FloorDestroyed->Subscribe(
        [this](std::int32_t level, std::int32_t tier) { OnFloorDestroyed(level, tier); });
}

// The theme is looked up at each scene load, not remembered from Prepare.
void GameSounds::PlayTheme() { Sounds->PlayTheme(SoundSettings->Values().theme); }

void GameSounds::OnFloorDestroyed(std::int32_t, std::int32_t tier) {
    // Breaks within the interval are dropped, not queued. If it were 0.2 s, breaks at 0, 0.1 and
    // 0.25 s would sound at 0 and 0.25.
    if (timer_ > 0.f) return;
    const Brisendo::Sounds::SoundSettingsData& data = SoundSettings->Values();
    auto clip = data.FloorDestroySound(Brisendo::Sounds::ImpactOfTier(tier));
    // A weight without a sound of its own borrows another one rather than leaving the break silent.
    for (const auto& entry : data.floorDestroySounds) {
        // Stops at the first entry that has a sound; entries without one are passed over.
        if (clip) break;
        clip = entry.sound;
    }
    // The timer is not started here, so a silent break does not hold back the next one.
    if (!clip) return;
    Sounds->PlaySound(std::move(clip), 1.f, 0.f);
    // Set directly instead of waiting for the tween's first step, so a second floor broken in the
    // same frame is already throttled.
    timer_ = kFloorSoundInterval;
    timerTween_.Kill();
    timerTween_ =
        Tween::DoValue(kFloorSoundInterval, 0.f, kFloorSoundInterval, [this](float value) { timer_ = value; })
            .SetEase(Tween::Ease::Linear)
            .SetUpdate(false);
}

}  // namespace Game::Proto::Shared
