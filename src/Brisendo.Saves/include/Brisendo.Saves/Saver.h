#pragma once

#include <Brisendo.Saves/ISaveablesRegistry.h>
#include <Brisendo.Saves/ISaver.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Inject/Injectable.h>

#include <memory>

namespace Brisendo::Saves {

class Saver final : public ISaver, public virtual Inject::IInjectable {
public:
    std::shared_ptr<ISaveablesRegistry> SaveablesRegistry;

    void InjectFrom(Inject::InjectionBinder& binder) override;

    // An initial save prepares every component as new. Otherwise every component, in registry order,
    // takes its record (or its initial state when the document has none); the first one that cannot
    // stops the apply with "Could not insert into {0}". Then every component gets OnPostLoad.
    void LoadFromSave(const std::shared_ptr<SaveData>& saveData) override;
    // A local save made now from every component's record, in registry order.
    std::shared_ptr<SaveData> CreateSave() override;

private:
    SaveInjector injector_;
};

}  // namespace Brisendo::Saves
