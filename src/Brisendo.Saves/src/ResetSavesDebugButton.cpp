/*
 * Wipes the locally stored progress on a click and then quits the application. Saving is switched
 * off first, where a ChangeSaveBehaviour was injected, so that the steps after it start with saves
 * disabled. The preferences are cleared next, and the save file goes last.
 */
#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/ResetSavesDebugButton.h>
#include <Brisendo.Saves/WriteSaveCommand.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Inject/InjectionBinder.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace Brisendo::Saves {

void ResetSavesDebugButton::InjectFrom(Inject::InjectionBinder& binder) {
    ChangeSaveBehaviour = binder.TryGetInstance<Saves::ChangeSaveBehaviour>();
}

void ResetSavesDebugButton::OnPointerClick(Engine::PointerEventData&) { OnClick(); }

void ResetSavesDebugButton::OnClick() {
    auto& runtime = Engine::Runtime::Current();
    if (ChangeSaveBehaviour) ChangeSaveBehaviour->Dispatch(SaveBehaviour::SaveDisabled, SaveBlockingContext::Reloading);
    runtime.prefs().DeleteAll();
    runtime.prefs().Save();
    const auto& directory = runtime.application().persistentDataPath;
    if (!directory.empty()) {
        // A save still being packed would bring the file back; it is dropped instead.
        WriteSaveCommand::DiscardUnstoredWrites();
        std::lock_guard lock(WriteSaveCommand::LockingObject);
        std::error_code error;
        // The error_code overload does not throw, so Quit is still reached after a failure. A file
        // that does not exist leaves the code clear and is not logged.
        std::filesystem::remove(directory / LocalSaveWorker::FileName, error);
        if (error) Engine::Log::Error("Cannot delete the save file: " + error.message());
    }
    runtime.application().Quit();
}

}  // namespace Brisendo::Saves
