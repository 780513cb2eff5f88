#include <Brisendo.Saves/Saver.h>
#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>
#include <Serialization/DateTime.h>

#include <stdexcept>

namespace Brisendo::Saves {

void Saver::InjectFrom(Inject::InjectionBinder& binder) { SaveablesRegistry = binder.GetInstance<ISaveablesRegistry>(); }

void Saver::LoadFromSave(const std::shared_ptr<SaveData>& saveData) {
    if (!saveData) throw std::invalid_argument("There is no save to apply");
    // A component made while the save is applied enrols itself; it is not part of this pass.
    const std::vector<ISaveable<>*> saveables = SaveablesRegistry->Saveables();
    if (saveData->IsInitial()) {
        for (ISaveable<>* saveable : saveables) saveable->PrepareInitial();
        return;
    }
    if (!saveData->Result) throw std::invalid_argument("The save to apply has no document");
    const SaveModel& model = *saveData->Result;
    const DateTime lastSaveTime = model.TimeStamp();
    for (ISaveable<>* saveable : saveables) {
        if (!injector_.TryInjectSaves(model.Components, *saveable, lastSaveTime)) {
            throw std::runtime_error("Could not insert into " + Inject::TypeName(typeid(*saveable)));
        }
    }
    const DateTime utcNow = ::Serialization::NowUtc();
    const Duration timeSinceSave = utcNow - lastSaveTime;
    for (ISaveable<>* saveable : saveables) saveable->OnPostLoad(timeSinceSave, utcNow);
}

std::shared_ptr<SaveData> Saver::CreateSave() {
    SerializationHeader header(::Serialization::NowUtc());
    std::vector<std::shared_ptr<ISaveComponent>> records;
    const std::vector<ISaveable<>*> saveables = SaveablesRegistry->Saveables();
    records.reserve(saveables.size());
    for (ISaveable<>* saveable : saveables) records.push_back(injector_.GetSave(*saveable));
    return std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(header, std::move(records)));
}

}  // namespace Brisendo::Saves
