#pragma once

#include <Engine/Ui/PointerHandlers.h>
#include <Inject/View.h>

namespace Brisendo::Ui {

class Window;

// Base of windows: an injected view that also hears pointer clicks on itself. A click whose point
// lies outside every graphic below the element is logged ("Click outside of <name>"); it changes
// nothing.
class UiElement : public Inject::View, public Engine::IPointerClickHandler {
public:
    // Set only by the window's own show / hide steps.
    bool IsHidden() const { return isHidden_; }
    virtual bool IsBlockingDrag() const { return true; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    friend class Window;
    bool isHidden_ = false;
};

}  // namespace Brisendo::Ui
