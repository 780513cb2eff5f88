/*
 * Loads the remote and local saves through the pipeline, lets the conflict solver choose, and puts
 * the outcome into the SaveHolder, where WaitAndApplySaveCommand awaits it. When nothing usable
 * comes back, an initial save goes in instead.
 */
#include "SaveDiagnostics.h"

#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/StartProcessingSavesCommand.h>
#include <Engine/Runtime.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Saves {
namespace {

// The shared pointers are taken by value so that the coroutine's frame owns them across each
// co_await, whatever becomes of the command that started it.
AsyncTools::Task<void> ProcessSaves(std::shared_ptr<ISaveIoWorker> remoteWorker, std::shared_ptr<ISaveIoWorker> localWorker,
                                    std::shared_ptr<IAutoConflictSolver> solver, std::shared_ptr<SavePipeline> pipeline,
                                    std::shared_ptr<SaveHolder> holder) {
    // The reads run one after the other: the local one starts only when the remote one has
    // finished.
    const auto remote = std::make_shared<RemoteSaveData>(co_await pipeline->GetSaveModelAsync(remoteWorker, std::nullopt));
    const auto local = std::make_shared<LocalSaveData>(co_await pipeline->GetSaveModelAsync(localWorker, std::nullopt));
    const ConflictSolveResult solved = solver->Solve(local, remote);

    // A forced choice can still point at an empty save, so that status alone does not prove there
    // is something to load.
    const bool nothingUsable = solved.Status == ConflictSolveStatus::BothCorrupted || solved.Status == ConflictSolveStatus::BothEmpty ||
                               (solved.Status == ConflictSolveStatus::Forced && (!solved.Result || solved.Result->IsEmpty()));
    if (nothingUsable || !solved.Result) {
        // The holder has to be filled on this path too, or the command awaiting it would not go
        // on.
        holder->SetSave(std::make_shared<InitialSaveData>());
        co_return;
    }
#ifdef JETFALL_DEBUG_BUILD
    if (solved.Result->Result && Engine::Runtime::Exists()) {
        detail::WriteDiagnosticFile(Engine::Runtime::Current().application().persistentDataPath, "/savefile.loaded.json",
                                    pipeline->ToJson(*solved.Result->Result));
    }
#endif
    holder->SetSave(solved.Result);
}

}  // namespace

void StartProcessingSavesCommand::InjectFrom(Inject::InjectionBinder& binder) {
    RemoteWorker = binder.GetInstance<ISaveIoWorker>(SaveOrigin::Remote);
    LocalWorker = binder.GetInstance<ISaveIoWorker>(SaveOrigin::Local);
    AutoConflictSolver = binder.GetInstance<IAutoConflictSolver>();
    SavePipeline = binder.GetInstance<Saves::SavePipeline>();
    SaveHolder = binder.GetInstance<Saves::SaveHolder>();
}

void StartProcessingSavesCommand::Execute() {
    Processing = ProcessSaves(RemoteWorker, LocalWorker, AutoConflictSolver, SavePipeline, SaveHolder);
}

}  // namespace Brisendo::Saves
