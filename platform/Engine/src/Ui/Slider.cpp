/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Setters
 * for the value, range and rounding end in Set(), which limits the value, updates the visuals and
 * notifies listeners of a change if asked. Pointer presses and drags take the same path, after the
 * screen point has been turned into a fraction of the sliding area's width.
 */
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/RectTransformUtility.h>
#include <Engine/Ui/Slider.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
float RequireNumber(float value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string(what) + " must be a finite number");
    return value;
}
}  // namespace

float Slider::Clamp(float value) const {
    // The minimum may be larger than the maximum, but std::clamp needs its bounds in order.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float result = std::clamp(value, low, high);
    if (wholeNumbers_) result = std::round(result);
    return result;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) throw std::invalid_argument("A slider value must be a number");
    const float next = Clamp(value);
    if (next == value_) {
        // The range may have changed even though the value did not, so the visuals still need
        // moving; listeners are not called.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    minValue_ = RequireNumber(value, "A slider minimum");
    // Fits the current value into the new range, telling listeners if that changes it.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = RequireNumber(value, "A slider maximum");
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.f;
    // Also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) throw std::invalid_argument("A slider fraction must be a number");
    const float t = std::clamp(fraction, 0.f, 1.f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::SetFillRect(RectTransform* value) {
    fillRect_ = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value) {
    handleRect_ = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        // Only the horizontal anchors follow the value; at 0.25 the fill's anchors span the left
        // quarter of its parent.
        fill->SetAnchors(Vector2(0.f, fill->anchorMin().y), Vector2(t, fill->anchorMax().y));
    }
    if (RectTransform* handle = handleRect_.Get()) {
        handle->SetAnchors(Vector2(t, handle->anchorMin().y), Vector2(t, handle->anchorMax().y));
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = nullptr;
    // The handle's parent is preferred, then the fill's, as the anchors are fractions of that
    // parent; the slider's own rectangle is the last resort.
    for (RectTransform* part : {handleRect_.Get(), fillRect_.Get()}) {
        if (part == nullptr || area != nullptr) continue;
        if (SceneObject* parent = part->sceneObject().parent()) area = parent->GetComponent<RectTransform>();
    }
    if (area == nullptr) area = &rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    const Rect bounds = area->rect();
    if (!(bounds.width > 0.f)) return;
    // Both numbers are measured from the pivot: in an area 200 wide with pivot 0.5, a local x of
    // 50 gives (50 + 100) / 200 = 0.75.
    SetNormalizedValue((local.x - bounds.x) / bounds.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace Engine
