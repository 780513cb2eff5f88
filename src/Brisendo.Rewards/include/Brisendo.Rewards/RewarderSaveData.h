#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Brisendo::Rewards {

// The rewarder's record in the save document. It carries nothing (an empty object): rewards still
// flying when the application ends are not kept.
struct RewarderSaveData final : Saves::ISaveComponent {
    static constexpr auto JsonMembers() { return std::tuple{}; }
};

}  // namespace Brisendo::Rewards
