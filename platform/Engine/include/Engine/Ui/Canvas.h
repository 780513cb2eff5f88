#pragma once

#include <Engine/Behaviour.h>

namespace Engine {

class RectTransform;

// The root of a piece of screen UI, drawn over the scene (screen-space overlay). A canvas with no
// canvas above it covers the screen: its rectangle is the screen's size divided by the scale factor,
// so content laid out in canvas units grows with the factor. Among screen canvases a higher sorting
// order draws on top; equal orders draw in the order the canvases were enabled. A canvas below
// another canvas is drawn as part of that one; disabling it hides what it holds.
class Canvas final : public Behaviour {
public:
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value);  // positive and finite
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransform() const;

    // The place of this canvas among the screen canvases drawn this frame (0 drawn first), or -1
    // when it is not drawn (disabled, inactive, or below another canvas).
    int renderOrder() const;

    // Brings the layout of every screen canvas up to date now (it is resolved once a frame anyway).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.f;
    int sortingOrder_ = 0;
};

}  // namespace Engine
