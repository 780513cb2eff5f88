#pragma once

#include <Brisendo.Configs/IConfigPostProcessor.h>
#include <Brisendo.Configs/PostProcessorType.h>

#include <memory>

namespace Brisendo::Configs {

class PostProcessorsFactory {
public:
    // A new post-processor of the type; ArgumentError "Argument should be a subtype of
    // IConfigPostProcessor" (parameter "postProcessorType") for a type that is not one.
    std::shared_ptr<IConfigPostProcessor> Create(const PostProcessorType& postProcessorType) const;
};

}  // namespace Brisendo::Configs
