#pragma once

#include <Engine/Math.h>

namespace Brisendo::Rewards {

// A position that may be absent. Screen positions are in pixels of the engine's screen.
struct OptionalPosition {
    bool Activated = false;
    Engine::Vector3 Position{0.f};

    // Not activated, at the origin.
    static OptionalPosition Empty();
    // The pointer's current screen position.
    static OptionalPosition MouseScreenPosition();
    // Where the main camera's ray through the pointer meets the horizontal plane at height 0.5; the
    // origin when the ray does not meet it (or there is no main camera).
    static OptionalPosition MouseWorldPosition();
    // The world position on the screen, through the main camera. Throws std::logic_error when there
    // is no main camera.
    static OptionalPosition AtPosition(Engine::Vector3 worldPosition);
};

}  // namespace Brisendo::Rewards
