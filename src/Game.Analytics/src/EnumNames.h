#pragma once

#include <Brisendo.Advertising/AdWatchResult.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>

#include <string>

namespace Game::Analytics {

// The names the dashboards group by: an enumeration value's declared name, or its number for a value
// that has no name.
std::string NameOf(Proto::Shared::PlayerUpgrade upgrade);
std::string NameOf(Brisendo::Advertising::AdWatchResult result);

}  // namespace Game::Analytics
