#pragma once

#include <AsyncTools/Task.h>

#include <string>
#include <utility>
#include <vector>

namespace Brisendo::Configs {

using ConfigPair = std::pair<std::string, std::string>;
using ConfigPairs = std::vector<ConfigPair>;

// Fetches the values of one configuration source, once.
class IConfigFetcher {
public:
    virtual ~IConfigFetcher() = default;

    virtual void StartFetching() = 0;
    virtual void SetDefault(const ConfigPairs& pairs) = 0;
    // Completes when the fetch has ended or `delayTask` has (then the fetch counts as timed out).
    virtual AsyncTools::Task<void> WaitFor(AsyncTools::Task<void> delayTask) = 0;
    // Blocks the calling thread until the fetch has ended.
    virtual void Wait() = 0;
    // The stored pairs, keys in lower case (a live view: read it once the fetch is over).
    virtual const ConfigPairs& GetAllConfigPairs() const = 0;
};

}  // namespace Brisendo::Configs
