#pragma once

#include <Engine/Component.h>
#include <Engine/Math.h>

#include <array>

namespace Engine {

class Canvas;
class SceneObject;

enum class RectAxis { Horizontal, Vertical };

// The layout rectangle of a UI object, placed in its parent's rectangle by anchors:
// - anchorMin / anchorMax are fractions of the parent's rectangle; where they differ on an axis the
//   rectangle stretches with the parent on that axis;
// - sizeDelta is the size beyond the span of the anchors (the plain size when the anchors meet);
// - pivot is the point of the rectangle (as fractions of its size) that the object's Transform
//   position stands for, and around which it scales and rotates;
// - anchoredPosition is the offset of the pivot from the anchor point (the anchors' span
//   interpolated at the pivot).
// The Transform stays the object's real local position, rotation and scale: the rectangle writes
// the x and y of the local position from its anchored position whenever its layout is resolved, and
// takes a local position written by someone else (a tween, a following pop-up) as the new anchored
// position. Layout is resolved by every query below, by every setter, and once a frame for every
// canvas. Under a screen canvas, world space is screen pixels (origin bottom left).
//
// Add it with RectTransform::Of, which gets the object's rectangle or adds one laid out at once. A
// new rectangle is 100 by 100 at its parent's centre (anchors and pivot 0.5, anchored position 0).
class RectTransform final : public Component {
public:
    RectTransform() = default;

    static RectTransform& Of(SceneObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // Edges relative to the anchors: lower left corner from anchorMin, upper right from anchorMax.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // Makes the rectangle `size` long on the axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in its own space: the pivot at the origin.
    Rect rect() const;
    // Corners in world space (screen pixels under a screen canvas): bottom left, top left, top right,
    // bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest screen-aligned rectangle around the world corners.
    Rect GetScreenRect() const;
    Matrix4 localToWorldMatrix() const;

    // Layout plumbing, used by canvases and the event system.
    struct Layout {
        Rect rect;  // the object's rectangle in its own space (empty for plain objects)
        Matrix4 localToWorld;
    };
    // This rectangle and every rectangle above it brought up to date.
    Layout ResolveLayout();
    // This rectangle brought up to date under a parent whose layout is already known.
    Layout ResolveUnder(const Rect& parentRect, const Matrix4& parentToWorld);
    // This rectangle driven by a screen canvas: the size of the screen divided by the scale factor,
    // centred on the screen, scaled up by the factor.
    Layout ResolveAsScreenCanvas(const Canvas& canvas);

private:
    // Queries resolve the layout first; that updates the object's Transform, never what the
    // rectangle means, so they stay queries.
    Layout Resolved() const { return const_cast<RectTransform&>(*this).ResolveLayout(); }
    void WriteLocal(Vector2 local);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // The anchored position is the truth; the Transform's local x and y mirror it.
    Vector2 anchored_{0.f};
    Vector2 writtenLocal_{0.f};  // the local x and y this rectangle last wrote or adopted
    Vector2 lastReference_{0.f};
    Vector2 lastParentSize_{0.f};
    bool resolved_ = false;
};

}  // namespace Engine
