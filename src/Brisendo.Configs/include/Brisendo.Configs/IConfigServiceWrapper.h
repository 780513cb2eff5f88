#pragma once

#include <Brisendo.Configs/IConfigValueWrapper.h>

#include <AsyncTools/Task.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Configs {

// Access to one configuration source.
class IConfigServiceWrapper {
public:
    virtual ~IConfigServiceWrapper() = default;

    // Completes when the source's values are available; fails (or is canceled) when they are not.
    virtual AsyncTools::Task<void> FetchAsync() = 0;
    // Makes the fetched values the active ones (a remote source may keep them apart until then).
    virtual bool ApplyFetched() = 0;
    virtual std::vector<std::string> GetKeys(const std::string& configNamespace) = 0;
    virtual std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key, const std::string& configNamespace) = 0;
    // Logs a fetch failure the way this source describes its own errors.
    virtual void LogExceptionDetails(const std::exception_ptr& error) = 0;
};

}  // namespace Brisendo::Configs
