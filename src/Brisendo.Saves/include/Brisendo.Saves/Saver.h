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
    // takes its record (or its initial state when the document has none). A component that cannot
    // take its record starts from its initial state instead and the others still load theirs (one bad
    // record must not keep the game from starting, nor cost the player every other record). Then
    // every component gets OnPostLoad, and if any record could not be taken the apply ends with a
    // SaveApplyError "Could not insert into {0}" naming them.
    void LoadFromSave(const std::shared_ptr<SaveData>& saveData) override;
    // A local save made now from every component's record, in registry order.
    std::shared_ptr<SaveData> CreateSave() override;

private:
    SaveInjector injector_;
};

}  // namespace Brisendo::Saves
