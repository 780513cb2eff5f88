#pragma once

#include <Brisendo.Saves/SaveComponentInjector.h>
#include <Engine/Log.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace Brisendo::Saves {

// Front end over the program-wide list of record injectors (one list for the whole process, shared by
// every instance and context). The libraries' registration functions register their record types
// (SaveRecord<T>, SaveRecord.h) before any save is applied; everything here runs on the main thread.
class SaveInjector {
public:
    template <class T>
    static bool IsRegistered() {
        for (const auto& injector : Injectors()) {
            const SaveComponentInjector<>& registered = *injector;
            if (typeid(registered) == typeid(SaveComponentInjector<T>)) return true;
        }
        return false;
    }

    template <class T>
    static void Register() {
        auto& injectors = Injectors();
        for (const auto& injector : injectors) {
            const SaveComponentInjector<>& registered = *injector;
            if (typeid(registered) == typeid(SaveComponentInjector<T>)) {
                Engine::Log::Error("trying to add duplicate injector, ignoring");
                return;
            }
        }
        injectors.push_back(std::make_shared<SaveComponentInjector<T>>());
    }

    // Hands the component its record from `saves`, or its initial state when there is none of its
    // type. False when the record could not be taken over. Throws when no injector serves the
    // component.
    bool TryInjectSaves(const std::vector<std::shared_ptr<ISaveComponent>>& saves, ISaveable<>& persistent,
                        DateTime lastSaveTime) const;

    // A fresh record from the component. Throws when no injector serves it or it gives none.
    std::shared_ptr<ISaveComponent> GetSave(ISaveable<>& persistent) const;

    static std::size_t InjectorCount() { return Injectors().size(); }

private:
    static std::vector<std::shared_ptr<SaveComponentInjector<>>>& Injectors();
    static const SaveComponentInjector<>& InjectorFor(ISaveable<>& persistent);
};

}  // namespace Brisendo::Saves
