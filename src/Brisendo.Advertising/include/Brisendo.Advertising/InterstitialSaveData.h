#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Serialization/DateTime.h>
#include <Serialization/JsonMembers.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Brisendo::Advertising {

// One interstitial that was shown.
struct InterstitialItemSaveData {
    Serialization::DateTime ShowTime{};

    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("ShowTime", &InterstitialItemSaveData::ShowTime)};
    }
};

// The interstitial record of the save document ("Interstitial"). The game neither writes nor reads
// it; it is known to the save format so that a save holding one loads without error.
struct InterstitialSaveData final : Saves::ISaveComponent {
    bool IsInterstitialDisable = false;
    std::map<std::string, std::vector<InterstitialItemSaveData>> PlacementForItems;

    static constexpr auto JsonMembers() {
        using Serialization::Member;
        return std::tuple{Member("IsInterstitialDisable", &InterstitialSaveData::IsInterstitialDisable),
                          Member("PlacementForItems", &InterstitialSaveData::PlacementForItems)};
    }
};

}  // namespace Brisendo::Advertising
