#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>
#include <Engine/SceneObject.h>

#include "Geometry.h"

namespace Engine {

Collider::~Collider() {
    if (proxy_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Collider::OnEnable() { Physics::World::Current().Register(*this); }

void Collider::OnDisable() {
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Collider::GeometryChanged() {
    if (proxy_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->GeometryChanged(*this);
}

Bounds Collider::bounds() const { return Physics::detail::ShapeBounds(worldShape()); }

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return Physics::detail::ClosestOnShape(worldShape(), position);
}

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
