#pragma once

#include <string>

namespace Brisendo::Configs {

// One configuration value as a source hands it out.
class IConfigValueWrapper {
public:
    virtual ~IConfigValueWrapper() = default;
    virtual const std::string& StringValue() const = 0;
};

}  // namespace Brisendo::Configs
