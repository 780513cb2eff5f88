/*
 * Plays a tap sound when a control is used. The button and toggle variants subscribe to their
 * control in Awake and unsubscribe in OnDestroy, while the shared base picks the clip and hands it
 * to the injected sound service.
 */
#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/SoundSettings.h>
#include <Brisendo.Sounds/TapSound.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Toggle.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Sounds {

void TapSound::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    Sounds = binder.GetInstance<ISounds>();
    SoundSettings = binder.GetInstance<Brisendo::Sounds::SoundSettings>();
}

void TapSound::PlaySound() {
    if (!Sounds || !SoundSettings) return;  // not injected
    // Full volume, no delay. When neither clip is set, null is passed on and Sounds::PlaySound
    // ignores it.
    Sounds->PlaySound(overrideSound ? overrideSound : SoundSettings->Values().tap, 1.f, 0.f);
}

void SoundButton::Awake() {
    TapSound::Awake();
    auto* button = GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Warning("SoundButton on '" + sceneObject().name() + "' has no button");
        return;
    }
    button_ = button;
    // The listener holds a Ref rather than a bare this, so a click that arrives after this object
    // has gone does nothing.
    Engine::Ref<SoundButton> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (self)
            Engine::Guarded(self->sceneObject().name(), "SoundButton click", [&] { self->PlaySound(); });
    });
}

void SoundButton::OnDestroy() {
    // The button may be destroyed first, and listener_ stays 0 when Awake found no button; either
    // way there is nothing to remove.
    if (auto* button = button_.Get(); button != nullptr && listener_ != 0)
        button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void ToggleSound::Awake() {
    TapSound::Awake();
    auto* toggle = GetComponent<Engine::Toggle>();
    if (toggle == nullptr) {
        Engine::Log::Warning("ToggleSound on '" + sceneObject().name() + "' has no toggle");
        return;
    }
    toggle_ = toggle;
    Engine::Ref<ToggleSound> self(this);
    // The new value is ignored: switching on and switching off sound the same.
    listener_ = toggle->onValueChanged.AddListener([self](bool) {
        if (self)
            Engine::Guarded(self->sceneObject().name(), "ToggleSound change", [&] { self->PlaySound(); });
    });
}

void ToggleSound::OnDestroy() {
    if (auto* toggle = toggle_.Get(); toggle != nullptr && listener_ != 0)
        toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace Brisendo::Sounds
