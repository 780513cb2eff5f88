#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/RealtimeDelay.h>

#include <AsyncTools/AsyncTools.h>

namespace Brisendo::Configs {

namespace {

// Waits for the task wherever it completes, then brings `then` back to the main thread through the
// main thread's own wait: a worker never reads the engine's global state, which may be going down.
// If the engine has gone meanwhile the main thread's queue drops the work and `then` never runs.
AsyncTools::Task<void> ThenOnMainThread(AsyncTools::Task<void> task, AsyncTools::SynchronizationContextAwaiter& mainThread,
                                        std::function<void(std::exception_ptr)> then) {
    std::exception_ptr error;
    try {
        co_await task.ConfigureAwait(false);
    } catch (...) {
        error = std::current_exception();
    }
    co_await mainThread;
    then(error);
}

}  // namespace

void ApplyFetchedConfigsCommand::InjectFrom(Inject::InjectionBinder& binder) {
    Command::InjectFrom(binder);
    RemoteFetcher = binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Remote));
    ConfigTypeFiller = binder.GetInstance<Configs::ConfigTypeFiller>();
    ConfigurableProvider = binder.GetInstance<IConfigurableProvider>();
    InjectionBinder = binder.TryGetInstance<Inject::InjectionBinder>();
}

void ApplyFetchedConfigsCommand::Execute() {
    Retain();
    try {
        // Taken here, on the main thread: without AsyncTools there is no way back, and that is an
        // error of this step rather than of the fetch.
        AsyncTools::SynchronizationContextAwaiter& mainThread = AsyncTools::ToMainThread();
        waitingTask = RemoteFetcher->WaitFor(RealtimeDelay(WaitMilliseconds / 1000.0));
        // The sequence keeps the command while it is retained; the token covers a sequence torn down
        // while the fetch is still running.
        std::weak_ptr<bool> alive = alive_;
        ThenOnMainThread(waitingTask, mainThread, [this, alive](std::exception_ptr error) {
            if (alive.expired()) return;
            if (error) {
                LogException(error);
            } else {
                FillAll();
            }
            Release();
        });
    } catch (const std::exception& error) {
        LogException(error);
        Release();
    }
}

void ApplyFetchedConfigsCommand::FillAll() {
    try {
        for (const auto& configurable : ConfigurableProvider->Configurables()) ConfigTypeFiller->Fill(configurable);
    } catch (const std::exception& error) {
        LogException(error);
    }
}

}  // namespace Brisendo::Configs
