/*
 * Turns the values of two enumerations into text, one through the serialization library's name
 * lookup and the other through a switch, with the decimal number as the fallback in both.
 */
#include "EnumNames.h"

#include <Serialization/JsonEnum.h>

#include <cstdint>

namespace Game::Analytics {

std::string NameOf(Proto::Shared::PlayerUpgrade upgrade) {
    if (const auto name = Serialization::EnumToName(upgrade)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(upgrade));
}

std::string NameOf(Brisendo::Advertising::AdWatchResult result) {
    using Brisendo::Advertising::AdWatchResult;
    switch (result) {
        case AdWatchResult::Watched: return "Watched";
        case AdWatchResult::Closed: return "Closed";
        case AdWatchResult::NotAvailable: return "NotAvailable";
        case AdWatchResult::Disabled: return "Disabled";
        case AdWatchResult::NotTimeForAd: return "NotTimeForAd";
        case AdWatchResult::OnCooldown: return "OnCooldown";
    }
    // Reached only by a value outside the cases above, such as 99 cast to the enumeration, which
    // gives "99".
    return std::to_string(static_cast<std::int32_t>(result));
}

}  // namespace Game::Analytics
