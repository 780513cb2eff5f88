/*
 * Keeps the physics world informed about a collider and answers geometric questions about it.
 * Enabling registers it, disabling or destruction takes it out, and setters that affect the
 * simulation report through GeometryChanged. The shape, bounds and closest point are worked out
 * from the transform on each call, so they don't wait for a physics step.
 */
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>

#include "Geometry.h"

namespace Engine {

Collider::~Collider() {
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Collider::OnEnable() { Physics::World::Current().Register(*this); }

void Collider::OnDisable() {
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

// Without a slot there is nothing to update, so setters may be called before the collider is
// registered.
void Collider::GeometryChanged() {
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    GeometryChanged();
}

void Collider::SetLayer(int value) {
    if (value < 0 || value > 31) throw std::invalid_argument("Collider layer must be from 0 to 31");
    layer_ = value;
}

void Collider::SetBounciness(float value) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= 0.f && value <= 1.f))
        throw std::invalid_argument("Collider bounciness must be from 0 to 1");
    bounciness_ = value;
    // No shape changes here, but Rebuild takes a body's restitution from the largest bounciness
    // among its solid colliders.
    GeometryChanged();
}

Physics::Shape Collider::worldShape() const { return ShapeIn(transform().localToWorldMatrix()); }

Bounds Collider::bounds() const { return Physics::detail::ShapeBounds(worldShape()); }

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return Physics::detail::ClosestOnShape(worldShape(), position);
}

// The search starts at the collider's own object and goes up, so the nearest active body wins;
// disabled ones are passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body != nullptr && body->isActiveAndEnabled())
                return body;
        }
    }
    return nullptr;
}

bool Collider::CompareTag(const std::string& tag) const { return sceneObject().CompareTag(tag); }

}  // namespace Engine
