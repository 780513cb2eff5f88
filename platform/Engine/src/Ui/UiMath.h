#pragma once

#include <Engine/Math.h>
#include <Engine/Transform.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::UiDetail {

// Translation, rotation, scale; without rotation (nearly all UI) the product is written directly.
inline Matrix4 LocalMatrixOf(const Transform& transform) {
    const Vector3 p = transform.localPosition();
    const Quaternion r = transform.localRotation();
    const Vector3 s = transform.localScale();
    Matrix4 m(1.f);
    if (r.w == 1.f && r.x == 0.f && r.y == 0.f && r.z == 0.f) {
        m[0][0] = s.x;
        m[1][1] = s.y;
        m[2][2] = s.z;
    } else {
        const glm::mat3 rotation = glm::mat3_cast(r);
        m[0] = Vector4(rotation[0] * s.x, 0.f);
        m[1] = Vector4(rotation[1] * s.y, 0.f);
        m[2] = Vector4(rotation[2] * s.z, 0.f);
    }
    m[3] = Vector4(p, 1.f);
    return m;
}

// parentToWorld * LocalMatrixOf(transform), without the full product when there is no rotation:
// the layout pass does this for every UI object every frame.
inline Matrix4 ChildToWorld(const Matrix4& parentToWorld, const Transform& transform) {
    const Quaternion r = transform.localRotation();
    if (!(r.w == 1.f && r.x == 0.f && r.y == 0.f && r.z == 0.f))
        return parentToWorld * LocalMatrixOf(transform);
    const Vector3 p = transform.localPosition();
    const Vector3 s = transform.localScale();
    Matrix4 m;
    m[0] = parentToWorld[0] * s.x;
    m[1] = parentToWorld[1] * s.y;
    m[2] = parentToWorld[2] * s.z;
    m[3] = parentToWorld[0] * p.x + parentToWorld[1] * p.y + parentToWorld[2] * p.z + parentToWorld[3];
    return m;
}

inline std::array<Vector3, 4> CornersOf(const Rect& rect, const Matrix4& localToWorld) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const Vector3 ax(localToWorld[0]), ay(localToWorld[1]), origin(localToWorld[3]);
    return {origin + ax * x0 + ay * y0, origin + ax * x0 + ay * y1, origin + ax * x1 + ay * y1,
            origin + ax * x1 + ay * y0};
}

inline Rect BoundsOf(const std::array<Vector3, 4>& corners) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = c.x < minX ? c.x : minX;
        maxX = c.x > maxX ? c.x : maxX;
        minY = c.y < minY ? c.y : minY;
        maxY = c.y > maxY ? c.y : maxY;
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Local x maps to screen x only and local y to screen y only: the screen bounds are the rectangle.
inline bool IsAxisAligned(const Matrix4& m) { return m[0][1] == 0.f && m[1][0] == 0.f; }

inline float RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string(what) + " must be a finite number");
    return value;
}

inline Vector2 RequireFinite(Vector2 value, const char* what) {
    RequireFinite(value.x, what);
    RequireFinite(value.y, what);
    return value;
}

}  // namespace Engine::UiDetail
