#pragma once

namespace Game::Proto::Shared {

// How hard the floor of a level is: the character breaks it only with more hit points than that.
class IFloorHardnessProvider {
public:
    virtual ~IFloorHardnessProvider() = default;
    virtual float GetFloorHardness(int level) const = 0;
};

}  // namespace Game::Proto::Shared
