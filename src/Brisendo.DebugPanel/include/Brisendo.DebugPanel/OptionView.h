#pragma once

#include <Brisendo.DebugPanel/RuntimeOption.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Ui/Event.h>
#include <Engine/Ui/Slider.h>
#include <Engine/Ui/Text.h>

#include <memory>
#include <optional>
#include <string>

namespace Brisendo::DebugPanel {

// One runtime option on a slider: its name, its range at both ends and its current value.
class OptionView : public Engine::Behaviour {
public:
    // Scene-set.
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> optionNameText;
    Engine::Ref<Engine::Text> optionValue;
    Engine::Ref<Engine::Text> min;
    Engine::Ref<Engine::Text> max;

    // Shows `shown` and follows the slider from now on: every move updates the option. A view
    // without a slider is a template error (std::logic_error).
    void Init(std::shared_ptr<RuntimeOption> shown);
    // Puts the slider back to the option's default, which updates the option as a move does.
    void ResetToDefault();
    const std::shared_ptr<RuntimeOption>& option() const { return option_; }

    void OnDestroy() override;

    // Two decimals, as every number of the view is shown.
    static std::string FormatNumber(float value);

private:
    void OnSliderChanged(float value);
    void StopListening();

    std::shared_ptr<RuntimeOption> option_;
    std::optional<Engine::Event<float>::ListenerId> listener_;
};

}  // namespace Brisendo::DebugPanel
