#pragma once

#include <Engine/Behaviour.h>

namespace Game::Proto::Shared {

// Markers the character finds in the scene; only their horizontal positions count. Past the fail
// plane a jump that was not tapped fails; the jump mark is where a tap is rated best.
class FailPlane final : public Engine::Behaviour {};
class PerfectJumpMarker final : public Engine::Behaviour {};

// Switches on collision detection of the physics body on its object when it starts (bodies whose
// collisions stay off until the scene is under way, such as the character's ragdoll parts).
class DetectCollisions final : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Game::Proto::Shared
