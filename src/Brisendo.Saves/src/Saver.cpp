/*
 * Carries state between a save and the registered saveables, in both directions. Loading gives
 * each saveable its record or, for an initial save, the state of a new player, and then tells them
 * all how long ago the save was made. Saving collects one record from each saveable into a new
 * local save. Both work on the list the registry returns when they start.
 */
#include <Brisendo.Saves/SaveApplyError.h>
#include <Brisendo.Saves/Saver.h>
#include <Engine/Guard.h>
#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>
#include <Serialization/DateTime.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Brisendo::Saves {
namespace {

// `to` - `from`, saturated: a stored date may be anything a file holds, the extremes included.
Duration TimeBetween(DateTime from, DateTime to) {
    const std::int64_t a = from.time_since_epoch().count();
    const std::int64_t b = to.time_since_epoch().count();
    std::int64_t difference = 0;
    // For example, from the smallest count to 0 the true difference does not fit; b > a then picks
    // the largest duration, so the sign stays right.
    if (__builtin_sub_overflow(b, a, &difference)) {
        difference = b > a ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return Duration(difference);
}

}  // namespace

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
    std::string refused;
    for (ISaveable<>* saveable : saveables) {
        const std::string name = Inject::TypeName(typeid(*saveable));
        bool taken = false;
        Engine::Guarded(name, "TryInjectSaves", [&] { taken = injector_.TryInjectSaves(model.Components, *saveable, lastSaveTime); });
        if (taken) continue;
        // Refusals gather into one message: when A and B fail it reads "Could not insert into A,
        // B".
        refused += (refused.empty() ? "Could not insert into " : ", ") + name;
        // What a failed record left behind is replaced by the state of a new player.
        Engine::Guarded(name, "PrepareInitial", [&] { saveable->PrepareInitial(); });
    }
    const DateTime utcNow = ::Serialization::NowUtc();
    const Duration timeSinceSave = TimeBetween(lastSaveTime, utcNow);
    // A second pass, so OnPostLoad runs only once the saveables have been offered their records;
    // refused ones get the call too.
    for (ISaveable<>* saveable : saveables) {
        Engine::Guarded(Inject::TypeName(typeid(*saveable)), "OnPostLoad", [&] { saveable->OnPostLoad(timeSinceSave, utcNow); });
    }
    // Thrown last, when the other saveables are loaded and notified. WaitAndApplySaveCommand
    // relies on this: it lets the game go on after this error type but not after others.
    if (!refused.empty()) throw SaveApplyError(refused);
}

std::shared_ptr<SaveData> Saver::CreateSave() {
    SerializationHeader header(::Serialization::NowUtc());
    std::vector<std::shared_ptr<ISaveComponent>> records;
    const std::vector<ISaveable<>*> saveables = SaveablesRegistry->Saveables();
    records.reserve(saveables.size());
    // An exception here abandons the whole save, so no document lacking a record goes out.
    for (ISaveable<>* saveable : saveables) records.push_back(injector_.GetSave(*saveable));
    return std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(header, std::move(records)));
}

}  // namespace Brisendo::Saves
