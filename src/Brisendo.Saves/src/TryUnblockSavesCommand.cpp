/*
 * Dispatches SaveEnabled for the Initial context; SaveScheduler answers by removing one such
 * blocker, or logs an error if there is none.
 */
#include <Brisendo.Saves/TryUnblockSavesCommand.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Saves {

void TryUnblockSavesCommand::InjectFrom(Inject::InjectionBinder& binder) {
    ChangeSaveBehaviour = binder.GetInstance<Saves::ChangeSaveBehaviour>();
}

void TryUnblockSavesCommand::Execute() { ChangeSaveBehaviour->Dispatch(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial); }

}  // namespace Brisendo::Saves
