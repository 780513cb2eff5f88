#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/RectTransformUtility.h>

#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4& localToWorld, Vector2 screenPoint,
                                                   Vector2& localPoint) {
    // The pointer looks straight into the screen, so a point of the rectangle's plane lies under the
    // screen point where the plane's x and y mapping hits it: invert that 2 by 2 map.
    const float a = localToWorld[0][0], b = localToWorld[1][0];
    const float c = localToWorld[0][1], d = localToWorld[1][1];
    const float det = a * d - b * c;
    const float size =
        std::fmax(std::fmax(std::fabs(a), std::fabs(b)), std::fmax(std::fabs(c), std::fabs(d)));
    // Edge-on (within rounding of a quarter turn): the plane covers no area of the screen.
    if (!(std::fabs(det) > 1e-6f * size * size)) return false;
    const float px = screenPoint.x - localToWorld[3][0];
    const float py = screenPoint.y - localToWorld[3][1];
    localPoint = Vector2((d * px - b * py) / det, (a * py - c * px) / det);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    return ScreenPointToLocalPoint(rect.localToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const RectTransform::Layout layout = const_cast<RectTransform&>(rect).ResolveLayout();
    Vector2 local;
    return ScreenPointToLocalPoint(layout.localToWorld, screenPoint, local) && layout.rect.Contains(local);
}

}  // namespace Engine
