#pragma once

#include <Engine/Object.h>

#include <vector>

namespace Game::Proto::Shared {

class Floor;

// The floors of the current gameplay scene, topmost first, as they were when the run started.
class IFloorProvider {
public:
    virtual ~IFloorProvider() = default;
    // Handles go empty once their floor breaks (or its scene unloads).
    virtual const std::vector<Engine::Ref<Floor>>& Floors() const = 0;
    // The height of the topmost floor.
    virtual float FirstFloorPosition() const = 0;
};

}  // namespace Game::Proto::Shared
