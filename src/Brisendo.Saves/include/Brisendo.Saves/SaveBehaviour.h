/*
 * On/off state of saving; zero means disabled, so a value-initialised one is off.
 */
#pragma once

#include <cstdint>

namespace Brisendo::Saves {

enum class SaveBehaviour : std::int32_t { SaveDisabled = 0, SaveEnabled = 1 };

}  // namespace Brisendo::Saves
