/*
 * Keeps the registry of auto-configurable classes: Add collects registrations and drops repeats,
 * and Enumerate hands them out in an order that does not depend on when they were added.
 */
#include <Brisendo.Configs/AutoConfigurable.h>

#include <algorithm>

namespace Brisendo::Configs {

// Library and class name together form the identity; on a repeat the first registration stays and
// the new one is dropped.
void AutoConfigurableClasses::Add(Registration registration) {
    for (const auto& existing : registrations_) {
        if (existing.library == registration.library && existing.className == registration.className) return;
    }
    registrations_.push_back(std::move(registration));
}

// The result points at the registry's own entries, not copies. Ranks decide first, then library,
// then class: (1, B), (1, A), (0, Z) come out as Z, A, B.
std::vector<const AutoConfigurableClasses::Registration*> AutoConfigurableClasses::Enumerate() const {
    std::vector<const Registration*> result;
    for (const auto& registration : registrations_) result.push_back(&registration);
    std::stable_sort(result.begin(), result.end(), [&](const Registration* a, const Registration* b) {
        if (a->libraryRank != b->libraryRank) return a->libraryRank < b->libraryRank;
        if (a->library != b->library) return a->library < b->library;
        return a->className < b->className;
    });
    return result;
}

}  // namespace Brisendo::Configs
