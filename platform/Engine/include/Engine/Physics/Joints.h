#pragma once

// Joints tie the Rigidbody on their own object to a connected body (or to a fixed point of the
// world) at an anchor, so that a limp character is a few bodies that hang together. A joint takes
// hold in the first physics step at which it is enabled and both bodies are; the connected side's
// anchor and axis are taken where they are at that moment, so build the bodies in the pose the
// joint should keep (the angles of the limits count from it). Joints never break.

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>

namespace Engine {

class Rigidbody;
namespace Physics {
class World;
}

class Joint : public Behaviour {
public:
    ~Joint() override;

    // Null ties the body to the world.
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // The point the two bodies share, in this object's local space (scale included).
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 value);
    // The joint's main axis in this object's local space: the hinge's axle, the cone's middle.
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 value);  // any length but zero
    // Whether the two bodies' colliders still collide with each other (off at first, as limbs that
    // overlap at their joint must not push each other apart).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

    void OnEnable() final;
    void OnDisable() final;

protected:
    Joint() = default;
    // Subclasses call this when their limits change; reframe: where the joint sits changed.
    void Changed(bool reframe);

private:
    friend class Physics::World;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.f};
    Vector3 axis_{1.f, 0.f, 0.f};
    bool enableCollision_ = false;
    int slot_ = -1;  // place in the physics world while registered
};

// Turns about its axis only, like a knee or an elbow, between two angles counted from the pose in
// which it took hold.
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    // Degrees, lower at most upper, each within -180 to 180.
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);

private:
    bool useLimits_ = false;
    float lowerAngle_ = -90.f;
    float upperAngle_ = 90.f;
};

// Swings within a cone around its axis and twists about it, like a shoulder, a hip or a neck.
class ConeTwistJoint final : public Joint {
public:
    // Degrees, 0 to 180: how far the axis may swing (the two spans give an elliptic cone: about the
    // first and the second axis across it) and how far the body may twist about it.
    float swingSpan1() const { return swingSpan1_; }
    float swingSpan2() const { return swingSpan2_; }
    float twistSpan() const { return twistSpan_; }
    void SetLimits(float swingSpan1Degrees, float swingSpan2Degrees, float twistSpanDegrees);

private:
    float swingSpan1_ = 45.f;
    float swingSpan2_ = 45.f;
    float twistSpan_ = 30.f;
};

}  // namespace Engine
