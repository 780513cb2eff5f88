/*
 * Records libraries and their installers, and enumerates the installers in an explicit order.
 * Libraries and individually placed installers draw ranks from the same counter, so the sequence
 * of Library and PlaceInstaller calls defines that order. AppContext later sorts by priority,
 * which leaves this order deciding between equal priorities.
 */
#include <Brisendo.Core/Registry.h>

#include <algorithm>
#include <stdexcept>

namespace Brisendo::Core {

LibraryRegistration Registry::Library(std::string name) {
    if (name.empty()) throw std::invalid_argument("A library is registered under a name");
    // Both checks come before the counter moves, so a rejected name uses up no rank.
    if (libraryRanks_.contains(name)) throw std::logic_error("The library " + name + " is registered twice");
    const std::size_t rank = nextRank_++;
    libraryRanks_.emplace(name, rank);
    libraries_.push_back(name);
    return LibraryRegistration(*this, std::move(name), rank);
}

// The installer must already be registered, which turns a misspelt name into an error instead of a
// placement without effect.
void Registry::PlaceInstaller(std::string_view library, std::string_view className) {
    const bool known = std::any_of(installers_.begin(), installers_.end(), [&](const InstallerRegistration& r) {
        return r.library == library && r.className == className;
    });
    if (!known) {
        throw std::logic_error("No installer " + std::string(className) + " is registered by " + std::string(library) +
                               " before its place in the order");
    }
    // Placing an installer again overwrites its rank with a later one.
    installerRanks_[{std::string(library), std::string(className)}] = nextRank_++;
}

void Registry::Register(InstallerRegistration registration) {
    if (!registration.factory) throw std::invalid_argument("The installer " + registration.className + " has no factory");
    for (const auto& existing : installers_) {
        if (existing.library == registration.library && existing.className == registration.className) {
            throw std::logic_error("The installer " + registration.className + " of " + registration.library +
                                   " is registered twice");
        }
    }
    installers_.push_back(std::move(registration));
}

std::size_t Registry::RankOf(std::string_view library) const {
    const auto found = libraryRanks_.find(library);
    return found == libraryRanks_.end() ? kUnranked : found->second;
}

// An installer's own place wins over its library's rank. If libraries A and B take ranks 5 and 6
// and installer X of A is then placed, X gets 7 and sorts after B's installers, while A's others
// stay at 5.
std::size_t Registry::RankOfInstaller(const InstallerRegistration& registration) const {
    const auto placed = installerRanks_.find({registration.library, registration.className});
    return placed != installerRanks_.end() ? placed->second : RankOf(registration.library);
}

bool Registry::IsModuleLibrary(std::string_view library) {
    return library.find("Brisendo") != std::string_view::npos || library.find("Quillfern") != std::string_view::npos ||
           library.find("Game.") != std::string_view::npos;
}

std::vector<const InstallerRegistration*> Registry::Enumerate() const {
    std::vector<const InstallerRegistration*> result;
    for (const auto& registration : installers_) {
        if (IsModuleLibrary(registration.library)) result.push_back(&registration);
    }
    std::stable_sort(result.begin(), result.end(), [&](const InstallerRegistration* a, const InstallerRegistration* b) {
        // Unplaced installers of one library share its rank, so the class name decides between
        // them whatever order they were registered in.
        const auto ra = RankOfInstaller(*a), rb = RankOfInstaller(*b);
        if (ra != rb) return ra < rb;
        if (a->library != b->library) return a->library < b->library;
        return a->className < b->className;
    });
    return result;
}

}  // namespace Brisendo::Core
