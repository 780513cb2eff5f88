/*
 * Invokes onClick for a pointer click while the button is active, enabled and interactable.
 */
#include <Engine/Ui/Button.h>

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
