#pragma once

// Jetfall.Libraries: the program's one list of libraries.
//
// RegisterLibraries calls the registration function of every library of the program, in the order of
// the module table: installers of equal priority are installed in this order, and configuration
// classes are filled in the order of their libraries. Entry points: RegisterLibraries, and
// ShippedLibraries (a registry filled by it, as the program boots from). Builds on: every library of
// src/ that has a registration function.

#include <Brisendo.Core/Registry.h>

#include <memory>

namespace Jetfall {

void RegisterLibraries(Brisendo::Core::Registry& registry);

// A new registry holding the program's libraries.
std::shared_ptr<Brisendo::Core::Registry> ShippedLibraries();

}  // namespace Jetfall
