/*
 * Chooses a property filler by the attribute on the property and gives it the factory's applier
 * and parser. Both are plain members copied at creation, so they must be set on the factory before
 * a filler is requested.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigPropertyFillerFactory.h>

namespace Brisendo::Configs {

std::shared_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::CreateFillerFor(const ConfigPropertyInfo* property) const {
    if (property == nullptr) throw ArgumentNullError("property");
    const ConfigPropertyAttribute* attribute = property->GetCustomAttribute();
    if (attribute == nullptr) throw ArgumentError(property->ToString() + " property doesn't have attribute ConfigProperty");
    // The cast also accepts attributes derived from the JSON one; any other kind ends in the error
    // below.
    if (dynamic_cast<const ConfigJsonPropertyAttribute*>(attribute) != nullptr) {
        return Create(std::make_shared<JsonConfigPropertyFiller>());
    }
    throw ArgumentError("Property info is of unknown type");
}

// Completes the filler it was given and returns the same object.
std::shared_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::Create(std::shared_ptr<ConfigPropertyFiller> filler) const {
    if (!filler) throw ArgumentNullError("filler");
    filler->ConfigApplier = ConfigApplier;
    filler->Parser = Parser;
    return filler;
}

}  // namespace Brisendo::Configs
