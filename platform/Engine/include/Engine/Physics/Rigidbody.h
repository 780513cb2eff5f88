#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

namespace Engine {

namespace Physics {
class World;
}

enum class ForceMode {
    Force,          // mass × distance / time², applied over the next physics step
    Acceleration,   // distance / time², applied over the next physics step, mass ignored
    Impulse,        // mass × distance / time, applied at once
    VelocityChange  // distance / time, applied at once, mass ignored
};

// A physics body. The colliders on its object and below it (up to the next body) belong to it.
// A kinematic body is moved by whoever sets its transform (animation, code) and only pushes and
// triggers; a simulated body is moved by the physics step: gravity, forces, drag, and contact
// with the colliders that are not simulated themselves. Simulated bodies translate only: they do
// not tumble, so a limp body comes to rest the way it lands.
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 value) { velocity_ = value; }
    float mass() const { return mass_; }
    void SetMass(float value);  // above zero
    float drag() const { return drag_; }
    void SetDrag(float value);  // zero or more: the share of the velocity lost per second, roughly
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    // Off: the body's colliders take part in neither contacts nor trigger events (queries still
    // see them).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value) { detectCollisions_ = value; }

    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics::World;
    Vector3 velocity_{0.f};
    Vector3 pendingAcceleration_{0.f};
    float mass_ = 1.f;
    float drag_ = 0.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool registered_ = false;
};

}  // namespace Engine
