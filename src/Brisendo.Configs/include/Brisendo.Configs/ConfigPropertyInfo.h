#pragma once

#include <Brisendo.Configs/ConfigPropertyAttribute.h>
#include <Brisendo.Configs/IConfigParser.h>

#include <Inject/TypeName.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Brisendo::Configs {

class ConfigurableObject;

// Turns a configuration text into a value of a property's type.
using ParserMethod = std::function<std::any(const std::string& text)>;

// One property of a configuration class: its name, its type, its declaration, and access to it in
// an object of the class. Configuration classes list theirs once, in ConfigProperties():
//
//   static std::vector<ConfigPropertyInfo> ConfigProperties() {
//       return {ConfigJsonProperty("Constants", &ProtoConfig::Constants, {.Key = "constants"})};
//   }
class ConfigPropertyInfo {
public:
    // A property with any declaration (or none: a null attribute).
    template <class C, class M>
    static ConfigPropertyInfo Make(std::string name, M C::*member, std::shared_ptr<const ConfigPropertyAttribute> attribute) {
        ConfigPropertyInfo info;
        info.name_ = std::move(name);
        info.declaringType_ = typeid(C);
        info.declaringTypeName_ = Inject::TypeName<C>();
        info.propertyType_ = typeid(M);
        info.propertyTypeName_ = Inject::TypeName<M>();
        info.attribute_ = std::move(attribute);
        info.parse_ = [](std::shared_ptr<const IConfigParser> parser) -> ParserMethod {
            return [parser = std::move(parser)](const std::string& text) { return std::any(parser->template ParseJson<M>(text)); };
        };
        info.address_ = [member](void* object) -> void* { return &(static_cast<C*>(object)->*member); };
        info.assign_ = [member](void* object, std::any& value) {
            static_cast<C*>(object)->*member = std::any_cast<M&&>(std::move(value));
        };
        return info;
    }

    const std::string& Name() const { return name_; }
    const std::type_index& DeclaringType() const { return declaringType_; }
    const std::string& DeclaringTypeName() const { return declaringTypeName_; }
    const std::type_index& PropertyType() const { return propertyType_; }
    const std::string& PropertyTypeName() const { return propertyTypeName_; }
    // The declaration; null for a property without one.
    const ConfigPropertyAttribute* GetCustomAttribute() const { return attribute_.get(); }

    // Parses texts into this property's type with `parser`.
    ParserMethod ParseWith(std::shared_ptr<const IConfigParser> parser) const { return parse_(std::move(parser)); }

    // Assigns a value of the property's type. An object of another class, or a value of another
    // type, is an ArgumentError and changes nothing.
    void SetValue(const ConfigurableObject& object, std::any value) const;
    // The property in `object` as an M; null when the object is of another class or M is not the
    // property's type.
    template <class M>
    M* ValueIn(const ConfigurableObject& object) const {
        return propertyType_ == std::type_index(typeid(M)) ? static_cast<M*>(AddressIn(object)) : nullptr;
    }

    // "<property type> <name>", for messages.
    std::string ToString() const { return propertyTypeName_ + " " + name_; }

private:
    ConfigPropertyInfo() = default;
    void* AddressIn(const ConfigurableObject& object) const;

    std::string name_;
    std::type_index declaringType_ = typeid(void);
    std::string declaringTypeName_;
    std::type_index propertyType_ = typeid(void);
    std::string propertyTypeName_;
    std::shared_ptr<const ConfigPropertyAttribute> attribute_;
    std::function<ParserMethod(std::shared_ptr<const IConfigParser>)> parse_;
    std::function<void*(void*)> address_;
    std::function<void(void*, std::any&)> assign_;
};

// What a JSON configuration property may declare besides its name.
struct ConfigPropertySettings {
    std::string Key;  // empty: the property's name
    int Priority = 1;
    PostProcessorType PostProcessor = PostProcessorType::Of<EmptyPostProcessor>();
};

// A property whose configuration value is a JSON document parsed into the property's type.
template <class C, class M>
ConfigPropertyInfo ConfigJsonProperty(std::string name, M C::*member, ConfigPropertySettings settings = {}) {
    auto attribute = std::make_shared<ConfigJsonPropertyAttribute>();
    attribute->Key = std::move(settings.Key);
    attribute->Priority = settings.Priority;
    attribute->PostProcessor = std::move(settings.PostProcessor);
    return ConfigPropertyInfo::Make(std::move(name), member, std::move(attribute));
}

}  // namespace Brisendo::Configs
