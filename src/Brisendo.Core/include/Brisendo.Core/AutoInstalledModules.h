#pragma once

#include <Brisendo.Core/ModuleContracts.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Core {

struct InstallerRegistration {
    std::string library;    // the code library that defines the installer, e.g. "Brisendo.Saves"
    std::string className;  // for a stable order within a library
    std::function<std::unique_ptr<IModuleInstaller>()> factory;
};

// The start-up registry of installer classes marked as auto-installed. Each library registers its
// installers through JETFALL_AUTO_INSTALLED_MODULE in a source file of its own; the program links
// those libraries whole so the registrations are kept.
class AutoInstalledModules {
public:
    static AutoInstalledModules& Global();

    void Register(InstallerRegistration registration);

    // Registrations of the libraries whose names contain "Brisendo", "Quillfern" or "Game.", in
    // library enumeration order (LibraryOrder), then by class name within a library.
    std::vector<const InstallerRegistration*> Enumerate() const;

    // The fixed order in which the program's libraries are enumerated. Libraries not listed come
    // after these, by name.
    static const std::vector<std::string>& LibraryOrder();
    static bool IsModuleLibrary(const std::string& library);

private:
    std::vector<InstallerRegistration> registrations_;
};

namespace detail {
template <class T>
struct AutoInstalledModuleRegistrar {
    AutoInstalledModuleRegistrar(const char* library, const char* className) {
        AutoInstalledModules::Global().Register(
            InstallerRegistration{library, className, [] { return std::unique_ptr<IModuleInstaller>(new T()); }});
    }
};
}  // namespace detail

}  // namespace Brisendo::Core

// Marks an installer class as auto-installed and names the library it belongs to.
#define JETFALL_AUTO_INSTALLED_MODULE(InstallerClass, LibraryName)                                        \
    static const ::Brisendo::Core::detail::AutoInstalledModuleRegistrar<InstallerClass>                   \
        jetfall_auto_installed_##InstallerClass(LibraryName, #InstallerClass)
