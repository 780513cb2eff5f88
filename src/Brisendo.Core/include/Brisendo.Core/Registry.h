#pragma once

#include <Brisendo.Core/ModuleContracts.h>
#include <Inject/TypeName.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Brisendo::Core {

class Registry;

struct InstallerRegistration {
    std::string library;    // the code library that defines the installer, e.g. "Brisendo.Saves"
    std::string className;  // for a stable order within a library
    // Makes one installer; an installer that needs other parts of its library (the configuration
    // module's providers) copies them from the registry here.
    std::function<std::unique_ptr<IModuleInstaller>(const Registry&)> factory;
};

class LibraryRegistration;

// What the program is made of: every library's parts, filled by one registration function per
// library (RegisterLibrary in the library's namespace), called in order by one list of libraries.
// The order of the calls is the order of the module table: a library's rank is the place of its
// registration, and an installer that stands apart from its library in that table gets a place of
// its own (PlaceInstaller). Parts that only a higher library understands (configuration classes,
// reward-data converters) live in part lists of that library's own type (Parts<T>).
//
// A registry is filled once, on the main thread, before the application context is made from it,
// and read afterwards. It is neither copied nor moved: installers' factories are kept inside it.
class Registry {
public:
    static constexpr std::size_t kUnranked = std::numeric_limits<std::size_t>::max();

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens the registration of one library at the next place of the order. A library is
    // registered once: a second registration is a logic error, so that two lists cannot disagree.
    LibraryRegistration Library(std::string name);

    // Gives the installer `className` of `library` (already registered) the next place of the order.
    void PlaceInstaller(std::string_view library, std::string_view className);

    // Adds an installer as it stands (its library need not be registered; it is then ranked after
    // every registered library, by name).
    void Register(InstallerRegistration registration);

    // The installers of the libraries whose names contain "Brisendo", "Quillfern" or "Game.", by
    // place (the installer's own, else its library's), then library name, then class name.
    std::vector<const InstallerRegistration*> Enumerate() const;

    // Every installer, whatever its library's name, in registration order.
    const std::vector<InstallerRegistration>& Installers() const { return installers_; }
    // The registered libraries in order.
    const std::vector<std::string>& Libraries() const { return libraries_; }
    // The place of a registered library, or kUnranked.
    std::size_t RankOf(std::string_view library) const;

    static bool IsModuleLibrary(std::string_view library);

    // The part list of type T, made empty on first use.
    template <class T>
    T& Parts() {
        auto& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }
    // The part list of type T, or an empty one when no library added to it. What must outlive the
    // registry is copied from it.
    template <class T>
    const T& PartsOrEmpty() const {
        static const T empty{};
        const auto found = parts_.find(std::type_index(typeid(T)));
        return found == parts_.end() ? empty : *std::static_pointer_cast<T>(found->second);
    }

private:
    std::size_t RankOfInstaller(const InstallerRegistration& registration) const;

    std::vector<std::string> libraries_;
    std::map<std::string, std::size_t, std::less<>> libraryRanks_;
    std::map<std::pair<std::string, std::string>, std::size_t> installerRanks_;
    std::size_t nextRank_ = 0;
    std::vector<InstallerRegistration> installers_;
    std::map<std::type_index, std::shared_ptr<void>> parts_;
};

// The handle a registration function receives for its own library; used only during that call.
class LibraryRegistration {
public:
    LibraryRegistration(Registry& registry, std::string name, std::size_t rank)
        : registry_(registry), name_(std::move(name)), rank_(rank) {}

    const std::string& Name() const { return name_; }
    std::size_t Rank() const { return rank_; }
    Registry& registry() { return registry_; }

    // Marks T as an auto-installed module of this library. An installer constructible from the
    // registry is made from it.
    template <class T>
    void Installer() {
        static_assert(std::is_base_of_v<IModuleInstaller, T> && !std::is_abstract_v<T>,
                      "an auto-installed module is a concrete IModuleInstaller");
        registry_.Register(InstallerRegistration{name_, Inject::ShortTypeName(typeid(T)),
                                                 [](const Registry& registry) -> std::unique_ptr<IModuleInstaller> {
                                                     if constexpr (std::is_constructible_v<T, const Registry&>) {
                                                         return std::make_unique<T>(registry);
                                                     } else {
                                                         return std::make_unique<T>();
                                                     }
                                                 }});
    }

private:
    Registry& registry_;
    std::string name_;
    std::size_t rank_;
};

}  // namespace Brisendo::Core
