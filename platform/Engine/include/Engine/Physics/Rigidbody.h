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

// A physics body. The colliders on its object and below it (up to the next body) belong to it and
// move as one rigid piece about the body's centre of mass. A kinematic body is moved by whoever sets
// its transform (animation, code): it pushes simulated bodies and makes trigger events but nothing
// moves it. A simulated body is moved by the physics step: gravity, forces, drag, contacts with
// every other collider (friction and bounciness included), and the joints on it; it turns as well
// as it moves. A simulated body that has come to rest sleeps until something touches it, moves
// under it or sets its motion.
//
// Every setter refuses values that are not finite with std::invalid_argument and keeps the old
// value.
class Rigidbody : public Behaviour {
public:
    Rigidbody() : Behaviour(PhysicsPart::Body) {}
    ~Rigidbody() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 value);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 value);
    float mass() const { return mass_; }
    void SetMass(float value);  // above zero
    float drag() const { return drag_; }
    void SetDrag(float value);  // zero or more: the share of the velocity lost per second, roughly
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);  // zero or more, like drag (0.05 at first)
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    // Off: the body's colliders take part in neither contacts nor trigger events (queries still
    // see them).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value);

    // The object's world pose. Setting it moves the object there at once (no sweep, no push).
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);  // any length but zero; normalised

    // Below this speed (units per second, and the same number in radians per second for its turning)
    // for two seconds a simulated body falls asleep (0.1 at first). Bodies that jitter where they
    // lie, such as the limbs of a limp figure held by joints, need a higher one to come to rest.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);  // zero or more
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();

    // Through the centre of mass; ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics::World;
    // Tells the world that something above changed (no-op while the body is not in a world).
    void Changed(bool rebuild);

    // The body's state as the game sees it; the world hands it to the physics engine before each
    // step and reads it back after.
    Vector3 velocity_{0.f};
    Vector3 angularVelocity_{0.f};
    Vector3 pendingForce_{0.f};  // mass × acceleration over the next step
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.1f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool sleeping_ = false;
    bool motionSet_ = false;  // velocity, forces or a wake-up are waiting for the next step
    int slot_ = -1;           // place in the physics world while registered
};

}  // namespace Engine
