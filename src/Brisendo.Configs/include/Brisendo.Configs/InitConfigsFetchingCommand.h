#pragma once

#include <Brisendo.Configs/IConfigFetcher.h>

#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Configs {

// Start-up step: reads the backup source at once (blocking until it is read), hands its values to
// the main source's fetcher as defaults and starts that fetch in the background.
class InitConfigsFetchingCommand : public Inject::Command {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

    std::shared_ptr<IConfigFetcher> LocalFetcher;   // named "Local"
    std::shared_ptr<IConfigFetcher> RemoteFetcher;  // named "Remote"
};

}  // namespace Brisendo::Configs
