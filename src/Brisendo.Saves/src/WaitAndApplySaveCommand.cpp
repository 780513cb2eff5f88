#include <Brisendo.Saves/WaitAndApplySaveCommand.h>
#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Saves {

void WaitAndApplySaveCommand::InjectFrom(Inject::InjectionBinder& binder) {
    SaveHolder = binder.GetInstance<Saves::SaveHolder>();
    Saver = binder.GetInstance<ISaver>();
}

void WaitAndApplySaveCommand::Execute() {
    Retain();
    ApplyWhenReady();
}

AsyncTools::Task<void> WaitAndApplySaveCommand::ApplyWhenReady() {
    const auto holder = SaveHolder;
    const auto saver = Saver;
    const std::shared_ptr<SaveData> save = co_await holder->RetreiveAsync();
    try {
        saver->LoadFromSave(save);
    } catch (const std::exception& error) {
        Engine::Log::Error("Critical error occured during save applying");
        Engine::Log::Exception(error);
        co_return;  // the sequence stays held
    }
    // Releasing may end this command; nothing of it is used afterwards.
    Release();
}

}  // namespace Brisendo::Saves
