#pragma once

#include <Engine/Ui/PointerEventData.h>

namespace Engine {

// Pointer routing finds the topmost UI element under the pointer and then, walking from that
// element up through its parents, the first object with a component that implements the handler
// for the event. A behaviour declares itself a receiver by deriving from one of these next to
// Behaviour; disabled behaviours and inactive objects receive nothing.

// Clicks (press and release over the same object). Its OnPointerClick is the one Behaviour declares,
// so a class deriving from both overrides a single function:
//   class Clickable : public Behaviour, public IPointerClickHandler {
//       void OnPointerClick(PointerEventData& data) override;
//   };
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Called on the object that took the press when the pointer is released, wherever it is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Called while the pointer moves with the button held, on the object found from the element the
// press hit, wherever the pointer goes afterwards.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
