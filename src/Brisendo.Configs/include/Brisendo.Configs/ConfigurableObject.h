#pragma once

#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigPropertyInfo.h>
#include <Brisendo.Configs/IPostProcessable.h>

#include <Inject/TypeName.h>

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Brisendo::Configs {

// What the configuration module knows of a configuration class.
struct ConfigClassInfo {
    std::type_index type = typeid(void);
    std::string name;
    std::vector<ConfigPropertyInfo> properties;  // declaration order
    IPostProcessable* (*postProcessable)(void* object) = nullptr;
};

template <class T>
concept DeclaresConfigProperties = requires {
    { T::ConfigProperties() } -> std::convertible_to<std::vector<ConfigPropertyInfo>>;
};

template <class T>
const ConfigClassInfo& ConfigClassInfoOf() {
    static const ConfigClassInfo info = [] {
        ConfigClassInfo built;
        built.type = typeid(T);
        built.name = Inject::TypeName<T>();
        if constexpr (DeclaresConfigProperties<T>) built.properties = T::ConfigProperties();
        if constexpr (std::is_base_of_v<IPostProcessable, T>) {
            built.postProcessable = [](void* object) -> IPostProcessable* { return static_cast<T*>(object); };
        }
        return built;
    }();
    return info;
}

// An object to configure, of any configuration class, with what is known of its class. Made from a
// shared pointer to the object's own class; an empty one stands for an absent object.
class ConfigurableObject {
public:
    ConfigurableObject() = default;
    ConfigurableObject(std::nullptr_t) {}

    template <class T>
    ConfigurableObject(std::shared_ptr<T> object) {
        using Class = std::remove_const_t<T>;
        if (!object) return;
        if constexpr (std::is_polymorphic_v<Class>) {
            if (std::type_index(typeid(*object)) != std::type_index(typeid(Class))) {
                throw ArgumentError("A configuration object is handled as its own class, not as " + Inject::TypeName<Class>(), "obj");
            }
        }
        object_ = std::const_pointer_cast<Class>(std::move(object));
        info_ = &ConfigClassInfoOf<Class>();
    }

    explicit operator bool() const { return object_ != nullptr; }
    void* Get() const { return object_.get(); }
    const std::shared_ptr<void>& Shared() const { return object_; }

    std::type_index Type() const { return info_ ? info_->type : std::type_index(typeid(void)); }
    const std::string& TypeName() const;
    const std::vector<ConfigPropertyInfo>& Properties() const;
    // Null when the class has no post-processing step of its own.
    IPostProcessable* AsPostProcessable() const { return info_ && info_->postProcessable ? info_->postProcessable(object_.get()) : nullptr; }

    // The object as a T; null when it is of another class.
    template <class T>
    T* As() const {
        return info_ && info_->type == std::type_index(typeid(T)) ? static_cast<T*>(object_.get()) : nullptr;
    }

private:
    std::shared_ptr<void> object_;
    const ConfigClassInfo* info_ = nullptr;
};

}  // namespace Brisendo::Configs
