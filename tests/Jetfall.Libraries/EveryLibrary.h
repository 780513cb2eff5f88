#pragma once

#include <Brisendo.Core/Registry.h>

// Calls the registration function of every library of the build that has one, in name order, whether
// or not the program's list names it (the build generates the definition).
void RegisterEveryLibrary(Brisendo::Core::Registry& registry);
