/*
 * Keeps an on/off state and enables the graphic to match it.
 */
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/Toggle.h>

namespace Engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // Setting the current value again does not notify, so a listener that writes the same value
    // back cannot loop.
    if (isOn_ == value) return;
    isOn_ = value;
    // Done before notifying, so listeners find the graphic already updated.
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* value) {
    graphic_ = Ref<Graphic>(value);
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
