#pragma once

#include <Serialization/DateTime.h>
#include <Serialization/Json.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace Brisendo::Saves {

// Short names for the value kinds every part of the save subsystem passes around. The library's
// own `Serialization` class (format constants) hides the platform namespace of the same name inside
// this namespace, so the platform types are reached through these aliases.
using Json = ::Serialization::Json;
using DateTime = ::Serialization::DateTime;  // UTC, millisecond precision
using Bytes = std::vector<std::uint8_t>;
using Duration = std::chrono::milliseconds;

}  // namespace Brisendo::Saves
