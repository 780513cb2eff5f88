#pragma once

// Brisendo.Core: the application context and its module system.
//
// The persistent root (AppRoot) makes the one application context (AppContext) from the program's
// Registry: the context finds the auto-installed modules of the libraries, orders them by priority,
// verifies and installs them, and dispatches StartApp. Entry points: Registry (what every library's
// RegisterLibrary fills), ModuleInstaller (the base of a module), AppRoot and AppContext,
// ICoroutineProvider (routines and per-frame callbacks on the root), StartModulesCommand,
// InspectorSettings. Builds on: Inject, Engine.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Core {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Core
