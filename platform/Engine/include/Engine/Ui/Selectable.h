#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Ui/PointerHandlers.h>

namespace Engine {

class RectTransform;

// Base of the controls the player works (buttons, toggles, sliders). A control takes input while it
// is interactable and no enabled canvas group above it is non-interactable; a control that does not
// take input still takes the press, so the pointer does not reach what lies beneath it.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    // Pressed while it took input, and the press has not ended yet.
    bool isPointerDown() const;

    RectTransform& rectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
};

}  // namespace Engine
