#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/Event.h>
#include <Engine/Ui/Selectable.h>

namespace Engine {

class Graphic;

// An on/off control: a click flips it. Its value-changed listeners hear every change of isOn, made
// by a click or by SetIsOn. The optional graphic (a check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* value);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace Engine
