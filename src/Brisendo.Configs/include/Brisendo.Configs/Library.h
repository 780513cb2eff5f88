#pragma once

// Brisendo.Configs: configuration read from a backup source, fetched from a main source within a
// time limit, and bound to configuration classes by key.
//
// Entry points: ConfigsModuleInstaller (the module), AutoConfigurable<T> and ConfigServiceProvider<T>
// (what other libraries' registration functions mark), ConfigurableObject and ConfigJsonProperty (a
// class filled by key), InitConfigsFetchingCommand and ApplyFetchedConfigsCommand (the start-up
// steps), ResourcesConfigs (the "Configs/" resources as a source). Builds on: Brisendo.Core,
// AsyncTools, Serialization, Engine, Inject.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Configs {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Configs
