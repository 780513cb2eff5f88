#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/Event.h>
#include <Engine/Ui/Selectable.h>

namespace Engine {

// A value between minValue and maxValue, set by code or by the pointer: pressing or dragging puts
// the value where the pointer is across the slide area, left edge minValue, right edge maxValue.
// The slide area is the parent of the handle if there is one, else the parent of the fill, else the
// slider's own rectangle. The fill rectangle's right anchor and the handle's anchors follow the
// value. Value-changed listeners hear every change of the value.
class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    // Clamped to the range and, with whole numbers, rounded; not a number is an error.
    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 at minValue, 1 at maxValue).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace Engine
