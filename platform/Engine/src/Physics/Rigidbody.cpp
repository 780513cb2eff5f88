#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>

#include <cmath>
#include <stdexcept>

namespace Engine {

Rigidbody::~Rigidbody() {
    if (!registered_) return;
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Rigidbody::OnEnable() { Physics::World::Current().Register(*this); }

void Rigidbody::OnDisable() {
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Rigidbody::SetMass(float value) {
    if (!std::isfinite(value) || value <= 0.f)
        throw std::invalid_argument("Rigidbody mass must be a finite number above zero");
    mass_ = value;
}

void Rigidbody::SetDrag(float value) {
    if (!std::isfinite(value) || value < 0.f)
        throw std::invalid_argument("Rigidbody drag must be a finite number, zero or more");
    drag_ = value;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        throw std::invalid_argument("Rigidbody force must be finite");
    }
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

}  // namespace Engine
