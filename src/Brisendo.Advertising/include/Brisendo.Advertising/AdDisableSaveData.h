#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Serialization/JsonMembers.h>

#include <tuple>

namespace Brisendo::Advertising {

// The ad switch's record in the save document ("Ads").
struct AdDisableSaveData final : Saves::ISaveComponent {
    bool ShouldDisable = false;

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("ShouldDisable", &AdDisableSaveData::ShouldDisable)};
    }
};

}  // namespace Brisendo::Advertising
