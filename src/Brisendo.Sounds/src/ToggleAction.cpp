/*
 * Keeps a toggle and a stored switch in step. Start reads the switch through initialState, shows
 * it, subscribes and writes it back; later changes pass through Apply to the subclass's
 * OnValueChanged. Injection must come before Start, because the subclasses use their service
 * without a null check.
 */
#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Brisendo.Sounds/ToggleAction.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Toggle.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Sounds {

void ToggleAction::Start() {
    auto* toggle = GetComponent<Engine::Toggle>();
    if (toggle == nullptr) {
        Engine::Log::Warning("ToggleAction on '" + sceneObject().name() + "' has no toggle");
        return;
    }
    toggle_ = toggle;
    // Throws std::logic_error if the defaults have not been applied yet, in which case no listener
    // is added.
    const bool state = initialState();
    // With inverted set, a switch that is on shows the toggle off; Apply(false) below then turns
    // that back into true, so the write-back keeps the stored value.
    toggle->SetIsOnWithoutNotify(inverted ? !state : state);
    Engine::Ref<ToggleAction> self(this);
    listener_ = toggle->onValueChanged.AddListener([self](bool value) {
        if (self)
            Engine::Guarded(self->sceneObject().name(), "ToggleAction change", [&] { self->Apply(value); });
    });
    // Writes the shown state back once. Only this binding hears it: a tap sound on the same toggle
    // is for the player's changes, not for a window opening.
    Apply(toggle->isOn());
}

void ToggleAction::OnDestroy() {
    if (auto* toggle = toggle_.Get(); toggle != nullptr && listener_ != 0)
        toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

// The same negation as in Start, so the two cancel out.
void ToggleAction::Apply(bool toggleValue) { OnValueChanged(inverted ? !toggleValue : toggleValue); }

void MusicToggle::InjectFrom(Inject::InjectionBinder& binder) {
    ToggleAction::InjectFrom(binder);
    Sounds = binder.GetInstance<ISounds>();
}
bool MusicToggle::initialState() const { return Sounds->MusicSetting(); }
void MusicToggle::OnValueChanged(bool value) { Sounds->SetMusicEnabled(value); }

void SoundToggle::InjectFrom(Inject::InjectionBinder& binder) {
    ToggleAction::InjectFrom(binder);
    Sounds = binder.GetInstance<ISounds>();
}
// SoundsEnabled would be false during an ad, and Start would store that as the player's choice.
bool SoundToggle::initialState() const { return Sounds->SoundsSetting(); }
void SoundToggle::OnValueChanged(bool value) { Sounds->SetSoundsEnabled(value); }

void VibroToggle::InjectFrom(Inject::InjectionBinder& binder) {
    ToggleAction::InjectFrom(binder);
    Vibrations = binder.GetInstance<IVibrations>();
}
// IVibrations has no muting, so Enabled is the stored switch itself.
bool VibroToggle::initialState() const { return Vibrations->Enabled(); }
void VibroToggle::OnValueChanged(bool value) { Vibrations->SetEnabled(value); }

}  // namespace Brisendo::Sounds
