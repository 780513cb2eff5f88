#pragma once

#include <cstdint>
#include <string>

namespace Brisendo::Saves {

// Why saving is blocked.
enum class SaveBlockingContext : std::int32_t { Initial = 0, Tutorial = 1, Reloading = 2 };

// "Initial", "Tutorial", "Reloading"; the number for other values.
std::string ToString(SaveBlockingContext context);

}  // namespace Brisendo::Saves
