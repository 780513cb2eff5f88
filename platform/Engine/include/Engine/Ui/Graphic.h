#pragma once

#include <Engine/Animation/AnimatableProperties.h>
#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Ui/Color.h>

namespace Engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rectangle: an image or a text. Graphics are what the
// pointer hits: a graphic that is a raycast target, enabled, on an active object, under an enabled
// canvas, and not below a group that lets the pointer through, catches the pointer inside its
// rectangle. Later siblings (and their children) draw over earlier ones.
//
// Animation clips may drive its "alpha" (the colour's opacity).
class Graphic : public Behaviour, public IAnimatableProperties {
public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas on this object or above it
    Rect GetScreenRect() const;

    int FindAnimatableProperty(std::string_view name) const override;
    float GetAnimatableProperty(int handle) const override;
    void SetAnimatableProperty(int handle, float value) override;

protected:
    Graphic() = default;

private:
    Color color_{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget_ = true;
};

}  // namespace Engine
