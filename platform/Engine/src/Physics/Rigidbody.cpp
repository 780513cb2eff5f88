/*
 * Keeps a body's velocity, mass, drag and flags in the component and tells the physics world when
 * it must act on a change; no Bullet object is touched here. Setters check their value before
 * storing it, so a rejected one leaves the body as it was. Changed then queues the body's slot,
 * asking for a rebuild after mass, gravity, kinematic and collision settings. A negative slot_
 * means the body is not registered, and changes then stay in the fields alone. Position and
 * rotation live in the Transform and are written there.
 */
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>
#include <Engine/Transform.h>

#include <cmath>
#include <stdexcept>

#include "BulletShapes.h"

namespace Engine {
namespace {

void RequireFinite(Vector3 v, const char* message) {
    if (!Physics::IsFinite(v)) throw std::invalid_argument(message);
}

// A drag (a share lost per second) or a sleep threshold (a speed): zero or more, and finite.
void RequireDrag(float value, const char* message) {
    // NaN compares false with zero, so it is isfinite that turns it away.
    if (!std::isfinite(value) || value < 0.f) throw std::invalid_argument(message);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Unregister sets slot_ back to -1, so a body already disabled has nothing left to do here.
    // Find, unlike Current, never makes a world just to leave it.
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Rigidbody::OnEnable() { Physics::World::Current().Register(*this); }

void Rigidbody::OnDisable() {
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Rigidbody::Changed(bool rebuild) {
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->BodyChanged(*this, rebuild);
}

void Rigidbody::SetVelocity(Vector3 value) {
    RequireFinite(value, "Rigidbody velocity must be finite");
    velocity_ = value;
    motionSet_ = true;
    Changed(false);
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    RequireFinite(value, "Rigidbody angular velocity must be finite");
    angularVelocity_ = value;
    motionSet_ = true;
    Changed(false);
}

void Rigidbody::SetMass(float value) {
    // AddForce divides impulses by the mass, so zero cannot be let in.
    if (!std::isfinite(value) || value <= 0.f)
        throw std::invalid_argument("Rigidbody mass must be a finite number above zero");
    mass_ = value;
    Changed(true);
}

void Rigidbody::SetDrag(float value) {
    RequireDrag(value, "Rigidbody drag must be a finite number, zero or more");
    drag_ = value;
}

void Rigidbody::SetAngularDrag(float value) {
    RequireDrag(value, "Rigidbody angular drag must be a finite number, zero or more");
    angularDrag_ = value;
}

void Rigidbody::SetSleepThreshold(float value) {
    RequireDrag(value, "Rigidbody sleep threshold must be a finite number, zero or more");
    sleepThreshold_ = value;
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed(true);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Changed(true);
}

void Rigidbody::SetDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    Changed(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(Vector3 value) {
    RequireFinite(value, "Rigidbody position must be finite");
    transform().SetPosition(value);
    WakeUp();
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetRotation(Quaternion value) {
    if (!Physics::IsFinite(value)) throw std::invalid_argument("Rigidbody rotation must be finite");
    const float length = glm::length(value);
    if (!(length > 1e-6f)) throw std::invalid_argument("Rigidbody rotation must not be zero");
    transform().SetRotation(value / length);
    WakeUp();
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    motionSet_ = true;
    Changed(false);
}

// With mass 2 and a force of 10 along x, Force adds 10 to the pending force and Acceleration 20,
// while Impulse adds 5 to the velocity and VelocityChange 10. A kinematic body ignores all four,
// though a force that is not finite still throws.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    RequireFinite(force, "Rigidbody force must be finite");
    if (isKinematic_) return;
    Vector3 pending = pendingForce_;
    Vector3 velocity = velocity_;
    switch (mode) {
        case ForceMode::Force:
            pending += force;
            break;
        case ForceMode::Acceleration:
            pending += force * mass_;
            break;
        case ForceMode::Impulse:
            velocity += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
    // Huge finite values can still add up to infinity.
    RequireFinite(pending, "Rigidbody force must be finite");
    RequireFinite(velocity, "Rigidbody velocity must be finite");
    // Stored only after both checks, so a throw leaves force and velocity unchanged.
    pendingForce_ = pending;
    velocity_ = velocity;
    WakeUp();
}

}  // namespace Engine
