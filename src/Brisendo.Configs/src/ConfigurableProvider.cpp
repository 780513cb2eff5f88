/*
 * Collects the objects to configure, at most one of each type.
 */
#include <Brisendo.Configs/ConfigurableProvider.h>

#include <algorithm>

namespace Brisendo::Configs {

void ConfigurableProvider::AddObjectToConfigure(const ConfigurableObject& obj) {
    if (!obj) throw ArgumentNullError("obj");
    // Compares types, not instances: the first object of a type stays and later ones are dropped
    // silently.
    const bool known = std::any_of(configurables_.begin(), configurables_.end(),
                                   [&](const ConfigurableObject& existing) { return existing.Type() == obj.Type(); });
    if (!known) configurables_.push_back(obj);
}

}  // namespace Brisendo::Configs
