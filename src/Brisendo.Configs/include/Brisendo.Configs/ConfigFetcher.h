#pragma once

#include <Brisendo.Configs/IConfigFetcher.h>
#include <Brisendo.Configs/IConfigProvider.h>
#include <Brisendo.Configs/IConfigServiceWrapper.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Brisendo::Configs {

// Fetches one source once and serves its values by key; keys are stored in lower case.
//
// The fetch's completion handler and the time-out handler run on worker threads and may run at the
// same time; each records its outcome under one lock, and whichever records first decides. A
// completion recorded first stores every value before the lock is released, so waiters that the
// time-out handler wakes find them; a time-out recorded first makes the completion discard what it
// fetched. Values given as defaults make the fetcher usable whatever the fetch does.
//
// The fetch and the handlers refer to the fetcher's state weakly: a fetch that never completes
// keeps nothing alive, and one that completes after the fetcher is gone does nothing.
class ConfigFetcher final : public IConfigFetcher, public IConfigProvider {
public:
    ConfigFetcher();
    explicit ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> serviceWrapper);
    ~ConfigFetcher() override;

    void StartFetching() override;
    void SetDefault(const ConfigPairs& pairs) override;
    AsyncTools::Task<void> WaitFor(AsyncTools::Task<void> delayTask) override;
    void Wait() override;
    const ConfigPairs& GetAllConfigPairs() const override;

    std::string GetConfigOf(const std::string& key) override;
    std::string GetMultiConfigOf(const std::string& key) override;
    bool IsLoaded() const;

    // The source; set before StartFetching.
    std::shared_ptr<IConfigServiceWrapper> ServiceWrapper() const;
    void SetServiceWrapper(std::shared_ptr<IConfigServiceWrapper> serviceWrapper);

    static std::string ToLowerInvariant(const std::string& text);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Brisendo::Configs
