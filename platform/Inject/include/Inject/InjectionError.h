/*
 * Gives injection failures their own type, so callers can catch them separately.
 */
#pragma once

#include <stdexcept>

namespace Inject {

class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Inject
