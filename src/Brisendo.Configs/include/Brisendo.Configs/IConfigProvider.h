#pragma once

#include <string>

namespace Brisendo::Configs {

// Configuration values by key (compared without regard to case).
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    virtual std::string GetConfigOf(const std::string& key) = 0;
    // The JSON arrays of every key that starts with `key`, joined into one array.
    virtual std::string GetMultiConfigOf(const std::string& key) = 0;
};

}  // namespace Brisendo::Configs
