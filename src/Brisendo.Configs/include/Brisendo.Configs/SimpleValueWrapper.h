#pragma once

#include <Brisendo.Configs/IConfigValueWrapper.h>

#include <functional>
#include <string>

namespace Brisendo::Configs {

// A value whose text is the raw text after a preprocessing step, done once when it is made.
class SimpleValueWrapper final : public IConfigValueWrapper {
public:
    using Preprocessor = std::function<std::string(const std::string&)>;

    // Without a preprocessor the raw text is the value.
    SimpleValueWrapper(const std::string& rawValue, const Preprocessor& preprocessor)
        : value_(preprocessor ? preprocessor(rawValue) : rawValue) {}

    const std::string& StringValue() const override { return value_; }

private:
    std::string value_;
};

}  // namespace Brisendo::Configs
