#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/ISaveIoWorker.h>
#include <Brisendo.Saves/ISaver.h>
#include <Brisendo.Saves/SaveHolder.h>
#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Saves {

// Start-up: holds the sequence until the loaded save has been applied to every component. A record
// that a component could not take is logged ("Critical error occured during save applying", then the
// error); that component starts as new, the stored save is kept aside by its source before the next
// write, and start-up goes on: stopping here would leave the game on the splash at every start. Any
// other failure of the apply is logged the same way and the sequence stays held, saving blocked.
class WaitAndApplySaveCommand : public Inject::Command {
public:
    std::shared_ptr<Saves::SaveHolder> SaveHolder;
    std::shared_ptr<ISaver> Saver;
    // The sources of the loaded document, told to keep it when it could not be applied (optional).
    std::shared_ptr<ISaveIoWorker> LocalWorker;
    std::shared_ptr<ISaveIoWorker> RemoteWorker;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    AsyncTools::Task<void> ApplyWhenReady();
};

}  // namespace Brisendo::Saves
