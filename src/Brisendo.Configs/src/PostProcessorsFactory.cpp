/*
 * Creates a post-processor from its type descriptor and rejects a type that is not one;
 * ConfigTypeFiller logs that error and goes on with the next property.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/PostProcessorsFactory.h>

namespace Brisendo::Configs {

std::shared_ptr<IConfigPostProcessor> PostProcessorsFactory::Create(const PostProcessorType& postProcessorType) const {
    if (!postProcessorType.IsPostProcessor()) {
        throw ArgumentError("Argument should be a subtype of IConfigPostProcessor", "postProcessorType");
    }
    return postProcessorType.CreateInstance();
}

}  // namespace Brisendo::Configs
