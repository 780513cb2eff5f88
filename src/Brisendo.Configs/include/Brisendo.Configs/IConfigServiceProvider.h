#pragma once

#include <Brisendo.Configs/IConfigServiceWrapper.h>

#include <memory>
#include <string>

namespace Brisendo::Configs {

// A configuration source. The configuration module picks the one with the highest priority as its
// main source and the one with the lowest as its backup.
class IConfigServiceProvider {
public:
    virtual ~IConfigServiceProvider() = default;
    virtual std::string Name() const = 0;
    virtual int Priority() const = 0;
    // A new wrapper on every call.
    virtual std::shared_ptr<IConfigServiceWrapper> CreateWrapper() = 0;
};

}  // namespace Brisendo::Configs
