#pragma once

#include <Engine/Math.h>

#include <cstddef>

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The hierarchy itself
// (parent, ordered children) is owned by the scene objects; the transform is the view of it that
// geometry code uses.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& sceneObject() const { return owner_; }

    // Every setter refuses a non-finite value (std::invalid_argument) and keeps the pose: a NaN
    // would spread to everything placed relative to this transform and to the physics beneath it.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

    Transform* parent() const;
    // Keeps the world position, rotation and scale when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    Transform* Find(const char* childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Caches of world geometry (the physics broad phase) learn of pose and parent changes through
    // one process-wide listener instead of re-reading every transform on every query. The listener
    // is told which transform changed (its children moved with it), and only when something below
    // the object takes part in physics (SceneObject::physicsBelow), so the UI and the scenery cost
    // it nothing.
    using ChangeListener = void (*)(Transform&);
    static void SetChangeListener(ChangeListener listener) { changeListener_ = listener; }
    // The pose or the parent changed: the cached world pose of this transform and of those below it
    // is computed again on its next read, and the listener hears of it.
    void NotifyChanged();

private:
    static inline ChangeListener changeListener_ = nullptr;

    // The world pose is cached, since it is read far more often than written. Invariant: a transform
    // whose cache is stale has stale caches below it, so an invalidation stops where it meets one.
    void InvalidateWorld();
    void RefreshWorld() const;

    SceneObject& owner_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.f};
    mutable bool worldStale_ = true;
    mutable Matrix4 world_{1.f};
    mutable Vector3 worldPosition_{0.f};
    mutable Quaternion worldRotation_ = IdentityRotation();
    mutable Vector3 worldScale_{1.f};
};

}  // namespace Engine
