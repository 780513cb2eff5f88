#pragma once

#include <Engine/Object.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>

namespace Engine {
class Toggle;
}

namespace Brisendo::Sounds {

class ISounds;
class IVibrations;

// Binds the toggle on its object to one of the player's switches. With `inverted` (the default) the
// toggle is on while the switch is off, as a "mute" control reads. At start the toggle shows the
// switch and writes it back once; then each change of the toggle sets the switch.
class ToggleAction : public Inject::View {
public:
    bool inverted = true;

    void Start() override;
    void OnDestroy() override;

    Engine::Toggle* toggle() const { return toggle_.Get(); }

protected:
    virtual bool initialState() const = 0;
    virtual void OnValueChanged(bool value) = 0;

private:
    void Apply(bool toggleValue);

    Engine::Ref<Engine::Toggle> toggle_;
    std::uint64_t listener_ = 0;
};

// Shows the player's own switch, not the silence of an ad, so that a toggle that starts during an ad
// writes back what the player chose.
class MusicToggle : public ToggleAction {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    std::shared_ptr<ISounds> Sounds;

protected:
    bool initialState() const override;
    void OnValueChanged(bool value) override;
};

class SoundToggle : public ToggleAction {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    std::shared_ptr<ISounds> Sounds;

protected:
    bool initialState() const override;
    void OnValueChanged(bool value) override;
};

class VibroToggle : public ToggleAction {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    std::shared_ptr<IVibrations> Vibrations;

protected:
    bool initialState() const override;
    void OnValueChanged(bool value) override;
};

}  // namespace Brisendo::Sounds
