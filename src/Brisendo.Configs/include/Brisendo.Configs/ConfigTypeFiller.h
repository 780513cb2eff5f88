#pragma once

#include <Brisendo.Configs/ConfigPropertyFillerFactory.h>
#include <Brisendo.Configs/PostProcessorsFactory.h>

#include <memory>
#include <vector>

namespace Brisendo::Configs {

// Fills whole configuration objects: every declared property from its key, then the properties'
// post-processors (highest priority first), then the object's own post-processing step. A property
// that fails is logged and keeps its value; the others are still filled. An error of the object's
// own step goes to the caller.
//
// Main thread only: fills share the working list and must not overlap.
class ConfigTypeFiller {
public:
    ConfigTypeFiller(std::shared_ptr<ConfigPropertyFillerFactory> fillerFactory,
                     std::shared_ptr<Configs::PostProcessorsFactory> postProcessorsFactory)
        : FillerFactory(std::move(fillerFactory)), PostProcessorsFactory(std::move(postProcessorsFactory)) {}

    void Fill(const ConfigurableObject& classToBeFilled);

    std::shared_ptr<ConfigPropertyFillerFactory> FillerFactory;
    std::shared_ptr<Configs::PostProcessorsFactory> PostProcessorsFactory;

private:
    std::vector<const ConfigPropertyInfo*> properties_;
};

}  // namespace Brisendo::Configs
