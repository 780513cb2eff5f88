#include <Content/FallingDebris.h>

#include <Engine/Physics/Physics.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Content {
namespace {

bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void FallingDebris::AddPiece(Engine::Vector3 velocity, Engine::Vector3 angularVelocity) {
    if (!Finite(velocity) || !Finite(angularVelocity)) throw std::invalid_argument("A piece of debris needs a finite motion");
    pieces_.push_back(Piece{velocity, angularVelocity});
}

void FallingDebris::FixedUpdate() {
    const float step = Engine::GetTime().deltaTime;
    if (!(step > 0.f)) return;
    const Engine::Vector3 gravity = Engine::Physics::gravity();
    const float keptSpin = 1.f / (1.f + kAngularDrag * step);
    Engine::Transform& root = transform();
    // The pieces move in the root's frame (their local poses), the motion being in the world's: one
    // turn and scale per step for the root instead of a world pose to solve for every piece.
    const Engine::Quaternion toLocal = glm::inverse(root.rotation());
    const Engine::Vector3 scale = root.lossyScale();
    if (scale.x == 0.f || scale.y == 0.f || scale.z == 0.f) return;
    // A piece destroyed on its own (nothing does that now) just ends the list early.
    const std::size_t count = std::min(pieces_.size(), root.childCount());
    for (std::size_t i = 0; i < count; ++i) {
        Piece& piece = pieces_[i];
        Engine::Transform& chunk = root.GetChild(i);
        // Semi-implicit Euler, as the physics step integrates a body: velocity first, then position.
        piece.velocity += gravity * step;
        piece.angularVelocity *= keptSpin;
        chunk.SetLocalPosition(chunk.localPosition() + (toLocal * piece.velocity) / scale * step);
        const float angle = glm::length(piece.angularVelocity) * step;
        if (angle > 0.f) {
            const Engine::Vector3 axis = toLocal * glm::normalize(piece.angularVelocity);
            chunk.SetLocalRotation(glm::normalize(glm::angleAxis(angle, axis) * chunk.localRotation()));
        }
    }
}
}  // namespace Content
