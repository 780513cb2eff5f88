#pragma once

#include <cstdint>

namespace Brisendo::Saves {

// Program-wide format constants of the save document.
class Serialization {
public:
    // The version written into every new document.
    static constexpr std::int32_t CurrentVersion = 8;
    // The oldest version that is loaded; documents of older versions are dropped.
    static constexpr std::int32_t MinimumVersion = 8;
};

}  // namespace Brisendo::Saves
