/*
 * Runs the start-up fetch in two stages: the local fetcher finishes first and its pairs become the
 * remote fetcher's defaults, then the remote fetch is started without waiting for it.
 */
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/InitConfigsFetchingCommand.h>

#include <Engine/Log.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Configs {

void InitConfigsFetchingCommand::InjectFrom(Inject::InjectionBinder& binder) {
    Command::InjectFrom(binder);
    LocalFetcher = binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Local));
    RemoteFetcher = binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Remote));
}

void InitConfigsFetchingCommand::Execute() {
    Engine::Log::Info("Init config fetching command");
    LocalFetcher->StartFetching();
    // Blocks until the local fetch ends, so that the pairs read next are complete.
    LocalFetcher->Wait();
    RemoteFetcher->SetDefault(LocalFetcher->GetAllConfigPairs());
    RemoteFetcher->StartFetching();
}

}  // namespace Brisendo::Configs
