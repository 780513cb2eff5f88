#pragma once

#include <stdexcept>
#include <string>

namespace Brisendo::Saves {

// A document was applied, but some components could not take their records: those start from their
// initial state, every other component has its record. The message names them ("Could not insert
// into {0}"). The stored save is still the player's and must be kept before it is replaced.
class SaveApplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Brisendo::Saves
