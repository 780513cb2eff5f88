/*
 * Works out a rectangle and its world matrix by climbing the parents to a root canvas, a
 * parentless object or a parent without a RectTransform, then applying anchors, pivot and size on
 * the way back down. The position is held twice, in the Transform and as anchored_, an offset from
 * a reference point set by the anchors. writtenLocal_ and lastReference_ remember the last
 * resolution, which lets the next one tell which of the two has changed.
 */
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/RectTransform.h>

#include "UiMath.h"

namespace Engine {

using UiDetail::RequireFinite;

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    auto& added = object.AddComponent<RectTransform>();
    added.ResolveLayout();
    return added;
}

// Replaces x and y but keeps z, which the layout does not drive. Recording the value marks the
// move as the layout's own; otherwise the next resolution would take it for an outside move.
void RectTransform::WriteLocal(Vector2 local) {
    Transform& t = sceneObject().transform();
    Vector3 p = t.localPosition();
    p.x = local.x;
    p.y = local.y;
    t.SetLocalPosition(p);
    writtenLocal_ = local;
}

RectTransform::Layout RectTransform::ResolveUnder(const Rect& parentRect, const Matrix4& parentToWorld) {
    const Vector2 parentMin{parentRect.x, parentRect.y};
    const Vector2 parentSize{parentRect.width, parentRect.height};
    // The pivot's place between the anchors: with a parent from -50 to 50, anchors 0 and 1 and
    // pivot 0.5, this is -50 + 100 * 0.5 = 0.
    const Vector2 reference = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const Vector3 local = sceneObject().transform().localPosition();
    const Vector2 current{local.x, local.y};
    // The first resolution trusts anchored_ and overwrites the Transform's x and y. After that an
    // outside move is tested before a changed reference, so it wins when both happened.
    if (!resolved_) {
        resolved_ = true;
        WriteLocal(reference + anchored_);
    } else if (current != writtenLocal_) {
        // Moved through its Transform since the last resolution: that position is the new truth.
        anchored_ = current - reference;
        writtenLocal_ = current;
    } else if (reference != lastReference_) {
        // The parent or the anchors changed: the object follows its anchors.
        WriteLocal(reference + anchored_);
    }
    lastReference_ = reference;
    lastParentSize_ = parentSize;

    // Anchors 0.25 and 0.75 in a parent 100 wide with a size delta of 10 give 60; the rectangle is
    // measured from the pivot, so pivot 0.5 puts its left edge at -30.
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Layout{Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y},
                  UiDetail::ChildToWorld(parentToWorld, sceneObject().transform())};
}

// A root canvas ignores its anchors and covers the screen: 1920 by 1080 pixels at scale 2 give a
// rectangle of 960 by 540 units centred on pixel (960, 540).
RectTransform::Layout RectTransform::ResolveAsScreenCanvas(const Canvas& canvas) {
    const Screen& screen = Runtime::Current().screen();
    const Vector2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const float scale = canvas.scaleFactor();
    const Vector2 size = screenSize / scale;
    const Vector3 centre{screenSize * 0.5f, 0.f};

    Transform& t = sceneObject().transform();
    if (Transform* parent = t.parent()) {
        t.SetPosition(centre);
        t.SetRotation(IdentityRotation());
        const Vector3 parentScale = parent->lossyScale();
        Vector3 local;
        // Cancels the parent's scale: for a canvas scale of 2 under a parent scaled by 4, the
        // local scale is 0.5. A parent axis of zero cannot be cancelled and gets 0 instead of a
        // division by zero.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.f ? scale / parentScale[i] : 0.f;
        t.SetLocalScale(local);
    } else {
        t.SetLocalPosition(centre);
        t.SetLocalRotation(IdentityRotation());
        t.SetLocalScale(Vector3(scale));
    }
    // The rectangle's own fields describe what the canvas drives, so that reading them tells the truth.
    anchorMin_ = Vector2(0.f);
    anchorMax_ = Vector2(0.f);
    pivot_ = Vector2(0.5f);
    sizeDelta_ = size;
    const Vector3 local = t.localPosition();
    anchored_ = Vector2(local.x, local.y);
    writtenLocal_ = anchored_;
    lastReference_ = Vector2(0.f);
    lastParentSize_ = Vector2(0.f);
    resolved_ = true;

    // Built from the screen values and not read back from the Transform, so a parent's scale of
    // zero does not reach the layout.
    Matrix4 world(1.f);
    world[0][0] = scale;
    world[1][1] = scale;
    world[2][2] = scale;
    world[3] = Vector4(centre, 1.f);
    return Layout{Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, world};
}

// Resolves the parents first, since a child needs their current rectangle and matrix. Without a
// parent rectangle the anchors have nothing to stretch over, and the size is sizeDelta_ alone.
RectTransform::Layout RectTransform::ResolveLayout() {
    SceneObject& object = sceneObject();
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
        return ResolveAsScreenCanvas(*canvas);
    }
    SceneObject* parent = object.parent();
    if (parent == nullptr) return ResolveUnder(Rect{}, Matrix4(1.f));
    if (auto* parentRect = parent->GetComponent<RectTransform>()) {
        const Layout above = parentRect->ResolveLayout();
        return ResolveUnder(above.rect, above.localToWorld);
    }
    return ResolveUnder(Rect{}, parent->transform().localToWorldMatrix());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "An anchor");
    // Resolving first takes in any move made through the Transform while the old anchors still
    // hold; the second resolution then moves the object to the new reference with anchored_
    // unchanged. The other anchor and pivot setters rely on the same order.
    ResolveLayout();
    anchorMin_ = value;
    ResolveLayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "An anchor");
    ResolveLayout();
    anchorMax_ = value;
    ResolveLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    sceneObject().NoteLayoutChange();
    RequireFinite(min, "An anchor");
    RequireFinite(max, "An anchor");
    ResolveLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    ResolveLayout();
}

void RectTransform::SetPivot(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "A pivot");
    ResolveLayout();
    pivot_ = value;
    ResolveLayout();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    // The reference point does not depend on the size, so no position has to be rewritten here.
    sizeDelta_ = RequireFinite(value, "A size");
    sceneObject().NoteLayoutChange();
}

Vector2 RectTransform::anchoredPosition() const {
    Resolved();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "An anchored position");
    ResolveLayout();
    anchored_ = value;
    // The resolution just made has refreshed lastReference_, and WriteLocal() records the result,
    // so the next one does not see an outside move.
    WriteLocal(lastReference_ + value);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "An offset");
    const Vector2 change = value - offsetMin();
    sizeDelta_ -= change;
    // Shifting the pivot by this share keeps the opposite edge still. With pivot 0.5 and offsets
    // -50 and 50, a new minimum of -30 gives a size delta of 80 and a position of 10, so the
    // maximum stays 10 + 40 = 50.
    SetAnchoredPosition(anchored_ + change * (Vector2(1.f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    sceneObject().NoteLayoutChange();
    RequireFinite(value, "An offset");
    const Vector2 change = value - offsetMax();
    sizeDelta_ += change;
    SetAnchoredPosition(anchored_ + change * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    sceneObject().NoteLayoutChange();
    RequireFinite(size, "A size");
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    ResolveLayout();
    const Vector2 parentSize = lastParentSize_;
    // Solves the size formula for the delta: a size of 150 in a parent 200 wide with anchors 0 and
    // 0.5 needs 150 - 100 = 50.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
}

Rect RectTransform::rect() const { return Resolved().rect; }

Matrix4 RectTransform::localToWorldMatrix() const { return Resolved().localToWorld; }

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Layout layout = Resolved();
    return UiDetail::CornersOf(layout.rect, layout.localToWorld);
}

Rect RectTransform::GetScreenRect() const { return UiDetail::BoundsOf(GetWorldCorners()); }

}  // namespace Engine
