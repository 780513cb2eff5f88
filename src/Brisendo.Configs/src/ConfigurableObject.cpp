/*
 * Describes a configurable object and reaches its properties through type-erased functions,
 * checking the object's type before its raw pointer is passed on.
 */
#include <Brisendo.Configs/ConfigurableObject.h>

namespace Brisendo::Configs {

namespace {
// Shared empty values let the accessors return references that stay valid for an object without
// type information.
const std::string kNoClass;
const std::vector<ConfigPropertyInfo> kNoProperties;
}  // namespace

const std::string& ConfigurableObject::TypeName() const { return info_ ? info_->name : kNoClass; }

const std::vector<ConfigPropertyInfo>& ConfigurableObject::Properties() const { return info_ ? info_->properties : kNoProperties; }

void* ConfigPropertyInfo::AddressIn(const ConfigurableObject& object) const {
    // A null object or one of another type gives nullptr here, whereas SetValue throws for both.
    if (!object || object.Type() != declaringType_) return nullptr;
    return address_(object.Get());
}

void ConfigPropertyInfo::SetValue(const ConfigurableObject& object, std::any value) const {
    if (!object) throw ArgumentNullError("obj");
    if (object.Type() != declaringType_) throw ArgumentError("Object does not match target type.", "obj");
    // The held type must match exactly, with no conversion: an int is refused for a float
    // property.
    if (value.type() != propertyType_) {
        throw ArgumentError("Object of type '" + Inject::TypeName(value.type()) + "' cannot be converted to type '" +
                                propertyTypeName_ + "'.",
                            "value");
    }
    assign_(object.Get(), value);
}

}  // namespace Brisendo::Configs
