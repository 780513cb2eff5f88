#include <Brisendo.DebugPanel/OptionView.h>
#include <Engine/SceneObject.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace Brisendo::DebugPanel {

std::string OptionView::FormatNumber(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void OptionView::Init(std::shared_ptr<RuntimeOption> shown) {
    if (!shown) throw std::invalid_argument("An option view needs an option");
    Engine::Slider* control = slider.Get();
    if (control == nullptr)
        throw std::logic_error("The option view " + sceneObject().name() + " has no slider");
    StopListening();
    option_ = std::move(shown);
    if (Engine::Text* label = optionNameText.Get()) label->SetText(option_->Name);
    // The range is set before listening: narrowing it moves the slider, which is not a choice.
    control->SetMinValue(option_->Min);
    control->SetMaxValue(option_->Max);
    if (Engine::Text* label = min.Get()) label->SetText(FormatNumber(option_->Min));
    if (Engine::Text* label = max.Get()) label->SetText(FormatNumber(option_->Max));
    listener_ = control->onValueChanged.AddListener([self = Engine::Ref<OptionView>(this)](float value) {
        if (OptionView* view = self.Get()) view->OnSliderChanged(value);
    });
    // The option already holds this value (and has stored it): the slider only shows it.
    control->SetValueWithoutNotify(option_->Value);
    if (Engine::Text* label = optionValue.Get()) label->SetText(FormatNumber(control->value()));
}

void OptionView::ResetToDefault() {
    Engine::Slider* control = slider.Get();
    if (!option_ || control == nullptr) return;
    // Also when the slider already stands at the default, the option is set back to it.
    control->SetValueWithoutNotify(option_->Default);
    OnSliderChanged(control->value());
}

void OptionView::OnSliderChanged(float value) {
    if (!option_) return;
    option_->UpdateWith(value);
    if (Engine::Text* label = optionValue.Get()) label->SetText(FormatNumber(value));
}

void OptionView::StopListening() {
    Engine::Slider* control = slider.Get();
    if (control != nullptr && listener_) control->onValueChanged.RemoveListener(*listener_);
    listener_.reset();
}

void OptionView::OnDestroy() { StopListening(); }

}  // namespace Brisendo::DebugPanel
