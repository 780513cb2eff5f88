#pragma once

#include <Brisendo.Configs/IConfigPostProcessor.h>

namespace Brisendo::Configs {

// The post-processor of properties that declare none: does nothing.
class EmptyPostProcessor final : public IConfigPostProcessor {
public:
    void Process(const ConfigurableObject&, const ConfigPropertyInfo&) override {}
    friend bool operator==(const EmptyPostProcessor&, const EmptyPostProcessor&) { return true; }
};

}  // namespace Brisendo::Configs
