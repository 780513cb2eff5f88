/*
 * Holds the command sequence until the save is in the SaveHolder, then applies it through the
 * saver. A partly refused save still lets the sequence go on, while other failures leave it held.
 */
#include <Brisendo.Saves/SaveApplyError.h>
#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/WaitAndApplySaveCommand.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Saves {

void WaitAndApplySaveCommand::InjectFrom(Inject::InjectionBinder& binder) {
    SaveHolder = binder.GetInstance<Saves::SaveHolder>();
    Saver = binder.GetInstance<ISaver>();
    // The workers are optional, and are needed only to keep a refused save's file; hence the null
    // check before use.
    LocalWorker = binder.TryGetInstance<ISaveIoWorker>(SaveOrigin::Local);
    RemoteWorker = binder.TryGetInstance<ISaveIoWorker>(SaveOrigin::Remote);
}

void WaitAndApplySaveCommand::Execute() {
    Retain();
    ApplyWhenReady();
}

AsyncTools::Task<void> WaitAndApplySaveCommand::ApplyWhenReady() {
    // Copied into the coroutine's frame, so that the wait does not depend on the command's
    // members.
    const auto holder = SaveHolder;
    const auto saver = Saver;
    const auto local = LocalWorker;
    const auto remote = RemoteWorker;
    const std::shared_ptr<SaveData> save = co_await holder->RetreiveAsync();
    try {
        saver->LoadFromSave(save);
    } catch (const SaveApplyError& error) {
        Engine::Log::Error("Critical error occured during save applying");
        Engine::Log::Exception(error);
        const auto& source = save && save->IsLocalSave() ? local : remote;
        // The refused saveables now have a new player's state, and the next save would overwrite
        // their stored records with it.
        if (source) Engine::Guarded("WaitAndApplySaveCommand", "KeepAsideBeforeNextWrite", [&] { source->KeepAsideBeforeNextWrite(); });
    } catch (const std::exception& error) {
        Engine::Log::Error("Critical error occured during save applying");
        Engine::Log::Exception(error);
        co_return;  // the sequence stays held
    }
    // Releasing may end this command; nothing of it is used afterwards.
    Release();
}

}  // namespace Brisendo::Saves
