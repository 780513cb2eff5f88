#pragma once

#include <string>

namespace Brisendo::Rewards::detail {

// A random (version 4) GUID in its 36-character hyphenated lower-case form. Main thread only.
std::string NewGuid();

}  // namespace Brisendo::Rewards::detail
