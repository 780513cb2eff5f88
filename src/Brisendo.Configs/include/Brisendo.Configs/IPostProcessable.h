#pragma once

namespace Brisendo::Configs {

// A configuration class with a step of its own after its properties have been filled and
// post-processed.
class IPostProcessable {
public:
    virtual ~IPostProcessable() = default;
    virtual void PostProcess() = 0;
};

}  // namespace Brisendo::Configs
