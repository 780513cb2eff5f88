#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/RealtimeDelay.h>

#include <Engine/MainThreadQueue.h>
#include <Engine/Runtime.h>

namespace Brisendo::Configs {

namespace {

// Waits for the task wherever it completes, then brings `then` back to the main thread (nothing
// happens if the engine has gone in the meantime).
AsyncTools::Task<void> ThenOnMainThread(AsyncTools::Task<void> task, std::function<void(std::exception_ptr)> then) {
    std::exception_ptr error;
    try {
        co_await task.ConfigureAwait(false);
    } catch (...) {
        error = std::current_exception();
    }
    if (!Engine::Runtime::Exists()) co_return;
    Engine::MainThreadQueue& mainThread = Engine::Runtime::Current().mainThread();
    if (mainThread.IsMainThread()) {
        then(error);
    } else {
        mainThread.Post([then = std::move(then), error] { then(error); });
    }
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
        waitingTask = RemoteFetcher->WaitFor(RealtimeDelay(WaitMilliseconds / 1000.0));
        // The sequence keeps the command while it is retained; the token covers a sequence torn down
        // while the fetch is still running.
        std::weak_ptr<bool> alive = alive_;
        ThenOnMainThread(waitingTask, [this, alive](std::exception_ptr error) {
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
