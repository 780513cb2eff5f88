#pragma once

#include <Engine/Ui/Event.h>
#include <Engine/Ui/Selectable.h>

namespace Engine {

// A control that runs its click listeners when the pointer is pressed and released over it, as long
// as it is active, enabled and takes input.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
