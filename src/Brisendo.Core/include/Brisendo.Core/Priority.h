#pragma once

#include <cstdint>

namespace Brisendo::Core {

// A smaller value is installed and initialised earlier.
enum class Priority : std::int32_t { Highest = 5, High = 10, Simple = 100, Low = 1000 };

}  // namespace Brisendo::Core
