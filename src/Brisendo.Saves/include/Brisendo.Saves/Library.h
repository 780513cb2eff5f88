#pragma once

// Brisendo.Saves: the encrypted local save, saveable components, the load pipeline with conflict
// solving and converters, and save scheduling.
//
// Entry points: SavesInstaller (the module), SaveableComponent<T> (a component that keeps a record),
// SaveRecord<T> (what a library's registration function declares of its records), SaveRequested
// (ask for a save), the start-up steps StartProcessingSavesCommand, WaitAndApplySaveCommand and
// TryUnblockSavesCommand, SaveFileDump (a save file as JSON). Builds on: Brisendo.Core, AsyncTools,
// Crypto, Serialization, Engine, Inject.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Saves {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Saves
