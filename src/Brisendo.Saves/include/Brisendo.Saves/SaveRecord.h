#pragma once

#include <Brisendo.Core/Registry.h>
#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/SaveInjector.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Brisendo::Saves {

// What the libraries of a registry declared as save records, by library (the tables the saves
// actually use are the process's own, see below).
struct SaveRecordNames {
    struct Entry {
        std::string library;
        std::string saveName;
        std::string typeName;
    };
    std::vector<Entry> entries;
};

// Registers a save record type of the library being registered: its save name, under which the
// document holds it, and its injector, which hands records to the components that keep them. Both
// tables are the process's own (the document converter and the saver reach them without a context),
// so registering the library again, for a second boot in one process, changes nothing.
template <class T>
void SaveRecord(Core::LibraryRegistration& library, std::string saveName) {
    library.registry().Parts<SaveRecordNames>().entries.push_back({library.Name(), saveName, Inject::TypeName<T>()});
    SaveComponentTypes::Register<T>(std::move(saveName));
    if constexpr (std::is_base_of_v<ISaveComponent, T>) {
        if (!SaveInjector::IsRegistered<T>()) SaveInjector::Register<T>();
    }
}

}  // namespace Brisendo::Saves
