/*
 * Stores joint settings and tells the physics world about joints and their changes. Enabling
 * registers a joint; disabling or destroying it unregisters it if a world can still be found.
 * Setters that check their arguments do so before storing anything, so a throw leaves the old
 * values in place. Each setter then ends in Changed, which does nothing while slot_ is negative.
 */
#include <Engine/Physics/Joints.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>

#include <cmath>
#include <stdexcept>

#include "BulletShapes.h"

namespace Engine {

Joint::~Joint() {
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

void Joint::OnEnable() { Physics::World::Current().Register(*this); }

void Joint::OnDisable() {
    if (Physics::World* world = Physics::World::Find()) world->Unregister(*this);
}

// reframe is true for a new body, anchor or axis, from which Hold derives the joint's frames;
// limits and the collision flag leave those frames valid.
void Joint::Changed(bool reframe) {
    if (slot_ < 0) return;
    if (Physics::World* world = Physics::World::Find()) world->JointChanged(*this, reframe);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = Ref<Rigidbody>(body);
    Changed(true);
}

void Joint::SetAnchor(Vector3 value) {
    if (!Physics::IsFinite(value)) throw std::invalid_argument("Joint anchor must be finite");
    anchor_ = value;
    Changed(true);
}

void Joint::SetAxis(Vector3 value) {
    if (!Physics::IsFinite(value) || !(glm::length(value) > 1e-6f))
        throw std::invalid_argument("Joint axis must be finite and not zero");
    // Kept at unit length: (0, 0, 5) is stored as (0, 0, 1).
    axis_ = glm::normalize(value);
    Changed(true);
}

void Joint::SetEnableCollision(bool value) {
    enableCollision_ = value;
    Changed(false);
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    Changed(false);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Negating the whole condition also rejects NaN, which fails every comparison. Equal limits
    // pass.
    if (!(lowerDegrees >= -180.f && upperDegrees <= 180.f && lowerDegrees <= upperDegrees))
        throw std::invalid_argument("Hinge limits must lie within -180 to 180 degrees, lower first");
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    Changed(false);
}

void ConeTwistJoint::SetLimits(float swingSpan1Degrees, float swingSpan2Degrees, float twistSpanDegrees) {
    auto valid = [](float v) { return v >= 0.f && v <= 180.f; };
    if (!valid(swingSpan1Degrees) || !valid(swingSpan2Degrees) || !valid(twistSpanDegrees))
        throw std::invalid_argument("Cone-twist spans must lie within 0 to 180 degrees");
    swingSpan1_ = swingSpan1Degrees;
    swingSpan2_ = swingSpan2Degrees;
    twistSpan_ = twistSpanDegrees;
    Changed(false);
}

}  // namespace Engine
