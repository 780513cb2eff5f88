/*
 * Turns the property name "alpha" into an integer handle, through which graphics and canvas groups
 * are then read and written. An unknown name gives -1; other handles read as 0 and ignore writes.
 */
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Graphic.h>

#include <algorithm>

// The numbers of UI components that animation clips drive by name.
namespace Engine {
namespace {
constexpr int kAlpha = 0;
}

int Graphic::FindAnimatableProperty(std::string_view name) const { return name == "alpha" ? kAlpha : -1; }

float Graphic::GetAnimatableProperty(int handle) const { return handle == kAlpha ? color().a : 0.f; }

void Graphic::SetAnimatableProperty(int handle, float value) {
    if (handle != kAlpha) return;
    // Only the alpha changes; the colour's other channels are kept.
    Color c = color();
    c.a = std::clamp(value, 0.f, 1.f);
    SetColor(c);
}

int CanvasGroup::FindAnimatableProperty(std::string_view name) const { return name == "alpha" ? kAlpha : -1; }

float CanvasGroup::GetAnimatableProperty(int handle) const { return handle == kAlpha ? alpha() : 0.f; }

void CanvasGroup::SetAnimatableProperty(int handle, float value) {
    // SetAlpha does the clamping and throws on NaN.
    if (handle == kAlpha) SetAlpha(value);
}

}  // namespace Engine
