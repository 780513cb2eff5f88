/*
 * Passes on the first click made while interactable and ignores later ones while pressed stays
 * set.
 */
#include <Brisendo.Ui/OneClickButton.h>

namespace Brisendo::Ui {

void OneClickButton::OnPointerClick(Engine::PointerEventData& eventData) {
    if (pressed || !IsInteractable()) return;
    pressed = true;
    Button::OnPointerClick(eventData);
}

}  // namespace Brisendo::Ui
