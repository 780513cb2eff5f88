#pragma once

#include <Engine/Ui/Button.h>

namespace Brisendo::Ui {

// A button that takes only its first click until it is reset.
class OneClickButton final : public Engine::Button {
public:
    // A click the button cannot take (not interactable) does not use up its one click.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void ResetButton() { pressed = false; }

    bool pressed = false;
};

}  // namespace Brisendo::Ui
