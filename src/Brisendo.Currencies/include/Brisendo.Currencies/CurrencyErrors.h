#pragma once

#include <stdexcept>
#include <string>

namespace Brisendo::Currencies {

// A look-up by a key that is not registered.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// An insertion under a key that is already registered.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Brisendo::Currencies
