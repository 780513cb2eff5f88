#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

#include <vector>

namespace Content {

// The pieces of a broken floor (the children of its object), each thrown with a velocity and a spin
// and falling under the physics gravity until the debris is destroyed. They touch nothing, so they
// need no physics body: moving them here, in the fixed step as a body would be moved, costs a few
// additions per piece instead of a body in the physics world for each (hundreds at once after a long
// fall).
class FallingDebris final : public Engine::Behaviour {
public:
    // Spin loss per second, as a body's angular drag.
    static constexpr float kAngularDrag = 0.05f;

    // The motion of the next child in order. Values that are not finite are refused
    // (std::invalid_argument).
    void AddPiece(Engine::Vector3 velocity, Engine::Vector3 angularVelocity);
    std::size_t pieceCount() const { return pieces_.size(); }
    Engine::Vector3 velocityOf(std::size_t piece) const { return pieces_.at(piece).velocity; }

    void FixedUpdate() override;

private:
    struct Piece {
        Engine::Vector3 velocity;
        Engine::Vector3 angularVelocity;  // radians per second about the world axes
    };
    std::vector<Piece> pieces_;
};

}  // namespace Content
