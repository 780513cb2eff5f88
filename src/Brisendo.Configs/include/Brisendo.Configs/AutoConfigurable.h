#pragma once

#include <Brisendo.Configs/ConfigurableObject.h>

#include <Inject/InjectionBinder.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Configs {

// The start-up registry of configuration classes that the configuration module creates, binds and
// configures by itself. A class registers with JETFALL_AUTO_CONFIGURABLE in a source file of the
// library that defines it.
class AutoConfigurableClasses {
public:
    struct Registration {
        std::string library;    // e.g. "Game.Proto.Shared"
        std::string className;  // for a stable order within a library
        // Makes one object, binds the class to it and returns it.
        std::function<ConfigurableObject(Inject::InjectionBinder&)> createAndBind;
    };

    static AutoConfigurableClasses& Global();

    template <class T>
    bool Register(std::string library, std::string className) {
        Add(Registration{std::move(library), std::move(className), [](Inject::InjectionBinder& binder) {
                             auto object = std::make_shared<T>();
                             binder.Bind<T>().ToValue(object);
                             return ConfigurableObject(object);
                         }});
        return true;
    }
    void Add(Registration registration);

    // In library enumeration order (the application's module order), then by class name.
    std::vector<const Registration*> Enumerate() const;

private:
    std::vector<Registration> registrations_;
};

}  // namespace Brisendo::Configs

// Marks a configuration class for automatic creation, binding and configuration, and names the
// library it belongs to.
#define JETFALL_AUTO_CONFIGURABLE(ConfigClass, LibraryName)                                                \
    static const bool jetfall_auto_configurable_##ConfigClass =                                             \
        ::Brisendo::Configs::AutoConfigurableClasses::Global().Register<ConfigClass>(LibraryName, #ConfigClass)
