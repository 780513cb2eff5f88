#pragma once

#include <Engine/Math.h>

namespace Engine {

class RectTransform;

// Screen-point questions about UI rectangles of screen canvases (screen pixels, origin bottom left).
struct RectTransformUtility {
    // Whether the screen point falls inside the rectangle as it is shown: position, scale and
    // rotation of it and its parents included. The left and bottom edges are inside, the right and
    // top edges outside.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

    // The screen point in the rectangle's own space (pivot at the origin). False when the rectangle
    // is turned edge-on to the screen, so that no point of it lies under the screen point.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);

    // The same for a known local-to-world matrix.
    static bool ScreenPointToLocalPoint(const Matrix4& localToWorld, Vector2 screenPoint,
                                        Vector2& localPoint);
};

}  // namespace Engine
