/*
 * Stores an object's local position, rotation and scale and derives its world pose from them on
 * demand. A change to a local value marks the transform and its descendants stale, and the next
 * world read recomputes the pose, refreshing stale ancestors first. Setters for world values
 * convert them through the parent and store the local result. The tree itself belongs to
 * SceneObject, so parent, child and sibling calls are passed on to the owner.
 */
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

template <class V>
void RequireFinite(const V& value, const char* what) {
    // Refused before it is stored, because a NaN here would spread through the world matrices of
    // all descendants.
    if (!IsFinite(value)) throw std::invalid_argument(std::string("A transform's ") + what + " must be finite");
}

// A world pose turned local through a parent that cannot be inverted (a zero scale) comes out
// non-finite; it is refused the same way as a non-finite argument.
template <class V>
void RequireFiniteResult(const V& value, const char* what) {
    if (!IsFinite(value)) {
        throw std::invalid_argument(std::string("A transform's ") + what + " cannot be set under a parent that cannot be inverted");
    }
}

}  // namespace

void Transform::SetLocalPosition(Vector3 value) {
    RequireFinite(value, "position");
    // An equal value returns early and spares the subtree an invalidation.
    if (value == localPosition_) return;
    localPosition_ = value;
    NotifyChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    RequireFinite(value, "rotation");
    if (value == localRotation_) return;
    localRotation_ = value;
    NotifyChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    RequireFinite(value, "scale");
    if (value == localScale_) return;
    localScale_ = value;
    NotifyChanged();
}

// Worked out from the stored rotation, so the angles may differ from those last set while
// describing the same rotation.
Vector3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    RequireFinite(degrees, "rotation");
    localRotation_ = FromEulerDegrees(degrees);
    NotifyChanged();
}

// The listener is called once, for the transform that changed, and only if its subtree has physics
// parts; the descendants get no call of their own. The layout change is noted here as well because
// InvalidateWorld returns early when the pose is already stale.
void Transform::NotifyChanged() {
    InvalidateWorld();
    owner_.NoteLayoutChange();
    if (changeListener_ != nullptr && owner_.physicsBelow() > 0) changeListener_(*this);
}

void Transform::InvalidateWorld() {
    // Relies on the rule that everything below a stale transform is stale too. Ten moves without a
    // world read in between therefore walk the subtree once.
    if (worldStale_) return;
    worldStale_ = true;
    owner_.NoteLayoutChange();
    for (const auto& child : owner_.children()) child->transform().InvalidateWorld();
}

void Transform::RefreshWorld() const {
    // Read from right to left: a point is scaled first, then rotated, then moved.
    const Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1.f), localScale_);
    if (const Transform* p = parent()) {
        // Goes up as far as the ancestors are stale. This also keeps the rule InvalidateWorld
        // relies on, as no transform becomes fresh under a stale parent.
        if (p->worldStale_) p->RefreshWorld();
        world_ = p->world_ * local;
        worldPosition_ = Vector3(p->world_ * Vector4(localPosition_, 1.f));
        worldRotation_ = p->worldRotation_ * localRotation_;
        // Multiplied axis by axis without regard to rotation, so it is only approximate under
        // uneven scales. A child of scale 1 turned 90 degrees about z under a parent scaled (2, 1,
        // 1) reports (2, 1, 1), though its own x axis now has length 1 and its y axis length 2.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

Matrix4 Transform::localToWorldMatrix() const {
    if (worldStale_) RefreshWorld();
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    if (worldStale_) RefreshWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
    RequireFinite(world, "position");
    // Under an unrotated parent at (5, 0, 0) with scale 2, the world position (9, 0, 0) becomes
    // the local (2, 0, 0).
    const Vector3 local = parent() != nullptr ? parent()->InverseTransformPoint(world) : world;
    RequireFiniteResult(local, "position");
    if (local == localPosition_) return;
    localPosition_ = local;
    NotifyChanged();
}

Quaternion Transform::rotation() const {
    if (worldStale_) RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
    RequireFinite(world, "rotation");
    // Undoes the product in RefreshWorld, where the world rotation is the parent's times the local
    // one.
    const Quaternion local = parent() != nullptr ? glm::inverse(parent()->rotation()) * world : world;
    RequireFiniteResult(local, "rotation");
    if (local == localRotation_) return;
    localRotation_ = local;
    NotifyChanged();
}

Vector3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }

Vector3 Transform::lossyScale() const {
    if (worldStale_) RefreshWorld();
    return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 1.f)); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}
// Only rotation applies to a direction; position and scale are left out, as they are for the three
// axes below.
Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose is read before the move, since afterwards it would be computed from the new
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    // Throws if the new parent lies in this subtree, before any value here is changed. If the
    // world pose need not stay, the local values are simply read under the new parent.
    owner_.SetParentObject(newParent ? &newParent->sceneObject() : nullptr);
    if (worldPositionStays) {
        // Under a parent that cannot be inverted (a zero scale) the world pose cannot be kept; the
        // local one stays rather than turning into NaN.
        const Vector3 localPos = newParent != nullptr ? newParent->InverseTransformPoint(worldPos) : worldPos;
        const Quaternion localRot = newParent != nullptr ? glm::inverse(newParent->rotation()) * worldRot : worldRot;
        if (IsFinite(localPos)) localPosition_ = localPos;
        if (IsFinite(localRot)) localRotation_ = localRot;
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis the parent scales
        // to zero gets 0 instead of a division by zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.f ? worldScale[i] / parentScale[i] : 0.f;
        // Needed besides the notice from SetParentObject, which came before the local values were
        // rewritten.
        NotifyChanged();
    }
}

std::size_t Transform::childCount() const { return owner_.children().size(); }

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= owner_.children().size()) throw std::out_of_range("Transform child out of bounds");
    return owner_.children()[index]->transform();
}

// Searches direct children only and returns the first exact match in sibling order. The name goes
// straight to strcmp, so it must not be null.
Transform* Transform::Find(const char* childName) const {
    for (const auto& child : owner_.children()) {
        if (std::strcmp(child->name().c_str(), childName) == 0) return &child->transform();
    }
    return nullptr;
}

// Roots are counted among the roots of their scene. An object without a parent or a scene gives 0,
// the same as a first sibling.
int Transform::GetSiblingIndex() const {
    if (SceneObject* p = owner_.parent()) {
        const auto& siblings = p->children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == &owner_) return static_cast<int>(i);
        }
        return 0;
    }
    if (owner_.scene() == nullptr) return 0;
    const auto& roots = owner_.scene()->roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == &owner_) return static_cast<int>(i);
    }
    return 0;
}

// Moves the object to its own parent again; the index applies to the list without the object in
// it.
void Transform::SetSiblingIndex(int index) { owner_.SetParentObject(owner_.parent(), index); }

// A negative index means the end of the list.
void Transform::SetAsLastSibling() { owner_.SetParentObject(owner_.parent(), -1); }

// A transform counts as a child of itself, and deeper descendants count too.
bool Transform::IsChildOf(const Transform& other) const {
    for (const SceneObject* o = &owner_; o != nullptr; o = o->parent()) {
        if (o == &other.sceneObject()) return true;
    }
    return false;
}

}  // namespace Engine
