#pragma once

#include <Engine/Audio/AudioClip.h>
#include <Engine/Object.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Brisendo::Sounds {

class ISounds;
class SoundSettings;

// Plays the tap sound: its own clip when the scene set one, else the settings' tap clip.
class TapSound : public Inject::View {
public:
    Engine::AudioClipPtr overrideSound;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PlaySound();

    std::shared_ptr<ISounds> Sounds;
    std::shared_ptr<Brisendo::Sounds::SoundSettings> SoundSettings;
};

// A tap sound on every click of the button on its object.
class SoundButton : public TapSound {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> button_;
    std::uint64_t listener_ = 0;
};

// A tap sound on every change of the toggle on its object.
class ToggleSound : public TapSound {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Toggle> toggle_;
    std::uint64_t listener_ = 0;
};

}  // namespace Brisendo::Sounds
