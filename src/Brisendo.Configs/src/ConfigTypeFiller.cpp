/*
 * Fills an object's marked properties with configuration values, then lets post-processors and the
 * object itself adjust the result. The passes share properties_, which is rebuilt at each call. A
 * std::exception raised for one property is logged and the next property is still handled, while a
 * null object or a missing FillerFactory ends the call with an exception.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigTypeFiller.h>

#include <algorithm>

namespace Brisendo::Configs {

void ConfigTypeFiller::Fill(const ConfigurableObject& classToBeFilled) {
    properties_.clear();
    if (!classToBeFilled) throw ArgumentNullError("classToBeFilled");
    if (!FillerFactory) throw NullReferenceError("ConfigTypeFiller has no FillerFactory");

    for (const ConfigPropertyInfo& property : classToBeFilled.Properties()) {
        if (property.GetCustomAttribute() != nullptr) properties_.push_back(&property);
    }

    for (const ConfigPropertyInfo* property : properties_) {
        try {
            auto filler = FillerFactory->CreateFillerFor(property);
            const ConfigPropertyAttribute& attribute = *property->GetCustomAttribute();
            // An empty Key falls back to the property's name, so an unkeyed property Speed is
            // looked up as "Speed".
            const std::string& key = attribute.Key.empty() ? property->Name() : attribute.Key;
            filler->Fill(classToBeFilled, property, key, attribute.IsMultiConfig());
        } catch (const std::exception& error) {
            LogException(error);
        }
    }

    std::vector<const ConfigPropertyInfo*> byPriority = properties_;
    // Higher Priority runs first and ties keep property order: 0, 5, 0 runs as second, first,
    // third.
    std::stable_sort(byPriority.begin(), byPriority.end(), [](const ConfigPropertyInfo* a, const ConfigPropertyInfo* b) {
        return a->GetCustomAttribute()->Priority > b->GetCustomAttribute()->Priority;
    });
    for (const ConfigPropertyInfo* property : byPriority) {
        try {
            // Thrown inside the try, so a missing factory is logged for each property and
            // PostProcess below still runs.
            if (!PostProcessorsFactory) throw NullReferenceError("ConfigTypeFiller has no PostProcessorsFactory");
            auto postProcessor = PostProcessorsFactory->Create(property->GetCustomAttribute()->PostProcessor);
            postProcessor->Process(classToBeFilled, *property);
        } catch (const std::exception& error) {
            LogException(error);
        }
    }

    // Comes last, so the object sees its filled and post-processed values; an exception from here
    // reaches the caller.
    if (IPostProcessable* postProcessable = classToBeFilled.AsPostProcessable()) postProcessable->PostProcess();
}

}  // namespace Brisendo::Configs
