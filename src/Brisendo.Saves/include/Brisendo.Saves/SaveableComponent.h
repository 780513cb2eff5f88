#pragma once

#include <Brisendo.Core/Priority.h>
#include <Brisendo.Saves/ISaveable.h>
#include <Brisendo.Saves/ISaveablesRegistry.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>
#include <Serialization/DateTime.h>

#include <memory>
#include <type_traits>

namespace Brisendo::Saves {

// Base of every saveable component. After injection it enrols itself in the context's registry; it
// calls ScheduleSave() after changing its saved state.
template <class T>
class SaveableComponent : public ISaveable<>, public ISaveable<T>, public virtual Inject::IInjectable {
    static_assert(std::is_default_constructible_v<T>, "a saveable's record type must be default-constructible");

public:
    std::shared_ptr<Saves::SaveRequested> SaveRequested;
    std::shared_ptr<ISaveablesRegistry> SaveablesRegistry;

    void InjectFrom(Inject::InjectionBinder& binder) override {
        SaveRequested = binder.GetInstance<Saves::SaveRequested>();
        SaveablesRegistry = binder.GetInstance<ISaveablesRegistry>();
    }
    void PostConstruct() override { SaveablesRegistry->Register(*this); }

    void PrepareInitial() override { this->Deserialize(PrepareInitialSave(), ::Serialization::NowUtc()); }
    virtual Core::Priority LoadPriority() const { return Core::Priority::Simple; }
    // The record of a new player.
    virtual T PrepareInitialSave() { return T{}; }
    void OnPostLoad(Duration timeSinceSave, DateTime utcNow) override {}

    void ScheduleSave() {
        if (SaveRequested) SaveRequested->Dispatch();
    }
};

}  // namespace Brisendo::Saves
