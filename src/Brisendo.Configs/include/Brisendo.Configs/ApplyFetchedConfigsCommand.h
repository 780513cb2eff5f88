#pragma once

#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/IConfigFetcher.h>
#include <Brisendo.Configs/IConfigurableProvider.h>

#include <AsyncTools/Task.h>
#include <Inject/Command.h>
#include <Inject/InjectionBinder.h>

#include <memory>

namespace Brisendo::Configs {

// Start-up step: holds the sequence until the main source has answered or 5 seconds of real time
// have passed, then fills every configuration object on the main thread, in registration order.
// An error (of the wait, or of an object's own post-processing) is logged and ends the filling;
// the sequence is released in every case.
class ApplyFetchedConfigsCommand : public Inject::Command {
public:
    static constexpr int WaitMilliseconds = 5000;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

    std::shared_ptr<IConfigFetcher> RemoteFetcher;  // named "Remote"
    std::shared_ptr<Configs::ConfigTypeFiller> ConfigTypeFiller;
    std::shared_ptr<IConfigurableProvider> ConfigurableProvider;
    std::shared_ptr<Inject::InjectionBinder> InjectionBinder;  // not used

private:
    void FillAll();
    AsyncTools::Task<void> waitingTask;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brisendo::Configs
