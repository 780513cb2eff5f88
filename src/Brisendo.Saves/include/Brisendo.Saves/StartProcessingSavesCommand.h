#pragma once

#include <Brisendo.Saves/IAutoConflictSolver.h>
#include <Brisendo.Saves/ISaveIoWorker.h>
#include <Brisendo.Saves/SaveHolder.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Saves {

// Start-up: reads the remote and then the local save, solves the conflict and hands the chosen save
// (or an initial one) to the holder. It does not hold the start-up sequence.
class StartProcessingSavesCommand : public Inject::Command {
public:
    std::shared_ptr<ISaveIoWorker> RemoteWorker;
    std::shared_ptr<ISaveIoWorker> LocalWorker;
    std::shared_ptr<IAutoConflictSolver> AutoConflictSolver;
    std::shared_ptr<Saves::SavePipeline> SavePipeline;
    std::shared_ptr<Saves::SaveHolder> SaveHolder;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

    // The flow of one execution (complete at once with sources that answer at once).
    AsyncTools::Task<void> Processing;
};

}  // namespace Brisendo::Saves
