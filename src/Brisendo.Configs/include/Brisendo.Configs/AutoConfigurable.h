#pragma once

#include <Brisendo.Configs/ConfigurableObject.h>
#include <Brisendo.Core/Registry.h>

#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Configs {

// The configuration classes that the configuration module creates, binds and configures by itself:
// a part list of the program's registry, filled by the registration functions of the libraries that
// define the classes (AutoConfigurable<T>(library)).
class AutoConfigurableClasses {
public:
    struct Registration {
        std::string library;    // e.g. "Game.Proto.Shared"
        std::string className;  // for a stable order within a library
        std::size_t libraryRank = Core::Registry::kUnranked;  // the library's place in the program's order
        // Makes one object, binds the class to it and returns it.
        std::function<ConfigurableObject(Inject::InjectionBinder&)> createAndBind;
    };

    template <class T>
    bool Register(std::string library, std::string className, std::size_t libraryRank = Core::Registry::kUnranked) {
        Add(Registration{std::move(library), std::move(className), libraryRank, [](Inject::InjectionBinder& binder) {
                             auto object = std::make_shared<T>();
                             binder.Bind<T>().ToValue(object);
                             return ConfigurableObject(object);
                         }});
        return true;
    }
    void Add(Registration registration);

    // By the rank of their libraries (the application's module order), then library name, then class name.
    std::vector<const Registration*> Enumerate() const;

private:
    std::vector<Registration> registrations_;
};

// Marks a configuration class of the library being registered for automatic creation, binding and
// configuration.
template <class T>
void AutoConfigurable(Core::LibraryRegistration& library) {
    library.registry().Parts<AutoConfigurableClasses>().Register<T>(library.Name(), Inject::ShortTypeName(typeid(T)),
                                                                    library.Rank());
}

}  // namespace Brisendo::Configs
