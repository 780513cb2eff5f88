/*
 * Moves state between persistent objects and their save components through a process-wide list of
 * injectors. Both directions use the first injector that accepts the object, so the order of the
 * list matters when several would. An object that no injector accepts is an exception, not a false
 * result.
 */
#include <Brisendo.Saves/SaveInjector.h>
#include <Inject/TypeName.h>

#include <stdexcept>

namespace Brisendo::Saves {

std::vector<std::shared_ptr<SaveComponentInjector<>>>& SaveInjector::Injectors() {
    static std::vector<std::shared_ptr<SaveComponentInjector<>>> injectors;
    return injectors;
}

const SaveComponentInjector<>& SaveInjector::InjectorFor(ISaveable<>& persistent) {
    for (const auto& injector : Injectors()) {
        if (injector->CanWorkWith(persistent)) return *injector;
    }
    throw std::runtime_error("No save injector found for type " + Inject::TypeName(typeid(persistent)) +
                             " - probably, you forget to register type");
}

bool SaveInjector::TryInjectSaves(const std::vector<std::shared_ptr<ISaveComponent>>& saves, ISaveable<>& persistent,
                                  DateTime lastSaveTime) const {
    const SaveComponentInjector<>& injector = InjectorFor(persistent);
    const auto save = injector.GetSaveToInject(saves);
    if (!save) {
        // A component newer than the document starts from its initial state while the others load.
        persistent.PrepareInitial();
        return true;
    }
    // The only way to a false result is the injector's own answer.
    return injector.TryInject(save, persistent, lastSaveTime);
}

std::shared_ptr<ISaveComponent> SaveInjector::GetSave(ISaveable<>& persistent) const {
    const SaveComponentInjector<>& injector = InjectorFor(persistent);
    auto save = injector.ExtractSave(persistent);
    // Refused here because SaveModelConverter::Write passes over a null component, which would
    // leave this state out of the document without notice.
    if (!save) throw std::runtime_error("Null came from " + Inject::TypeName(typeid(persistent)));
    return save;
}

}  // namespace Brisendo::Saves
