/*
 * Binds the save services into the injection container and checks beforehand that the encryption
 * settings load. The singletons are what ties the separate commands together: one command fills
 * the SaveHolder that another awaits, and signals dispatched in one place reach the scheduler
 * subscribed in another.
 */
#include <Brisendo.Saves/AutoConflictSolver.h>
#include <Brisendo.Saves/ChangeSaveBehaviour.h>
#include <Brisendo.Saves/ISaveablesRegistry.h>
#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Brisendo.Saves/SaveHolder.h>
#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Brisendo.Saves/SaveReady.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Saves/SavesInstaller.h>
#include <Brisendo.Saves/WriteSaveCommand.h>

namespace Brisendo::Saves {

void SavesInstaller::Initializer::InjectFrom(Inject::InjectionBinder& binder) {
    SaveScheduler = binder.GetInstance<Saves::SaveScheduler>();
}

std::vector<Core::ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
    try {
        // Loaded only to see whether it throws; the result is not used, and the error text becomes
        // the module's verification message.
        SaveEncryptionSettings::Load();
    } catch (const SaveSettingsError& error) {
        return {Core::ModuleVerificationResult::HasError(error.what())};
    }
    return {Core::ModuleVerificationResult::Verified()};
}

void SavesInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<ISaver>().To<Saver>().ToSingleton();
    binder.Bind<ISavePacker>().To<SavePacker>().ToSingleton();
    binder.Bind<ISaveParser>().To<SaveParser>().ToSingleton();
    binder.Bind<ISaveConverter>().To<SaveConverter>().ToSingleton();
    binder.Bind<IAutoConflictSolver>().To<AutoConflictSolver>().ToSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
    binder.Bind<SaveHolder>().ToSingleton();
    binder.Bind<SavePipeline>().ToSingleton();
    binder.Bind<SaveScheduler>().ToSingleton();
    // This signal and the next must stay singletons: a dispatch on a second instance would not
    // reach SaveScheduler's subscriptions.
    binder.Bind<SaveRequested>().ToSingleton();
    binder.Bind<ChangeSaveBehaviour>().ToSingleton();
    // Both origins get the same worker type under different names, so a request for ISaveIoWorker
    // has to say which origin it wants.
    binder.Bind<ISaveIoWorker>().To<LocalSaveWorker>().ToSingleton().ToName(SaveOrigin::Remote);
    binder.Bind<ISaveIoWorker>().To<LocalSaveWorker>().ToSingleton().ToName(SaveOrigin::Local);
    // Dispatching SaveReady, as SaveScheduler does with each new save, runs WriteSaveCommand.
    CommandBinder->Bind<SaveReady>().To<WriteSaveCommand>();
}

}  // namespace Brisendo::Saves
