/*
 * Collects the factories of configuration sources and creates the sources on request, in
 * class-name order whatever the order of registration. The first registration of a class name
 * wins.
 */
#include <Brisendo.Configs/ConfigServiceProviders.h>

#include <algorithm>

namespace Brisendo::Configs {

void ConfigServiceProviders::Add(Registration registration) {
    // A class registers once, whatever the number of places that mention it.
    for (const auto& existing : registrations_) {
        if (existing.className == registration.className) return;
    }
    registrations_.push_back(std::move(registration));
}

// Each call runs every factory again. Classes registered as B then A are created as A then B; with
// nothing registered the list is empty.
std::vector<std::shared_ptr<IConfigServiceProvider>> ConfigServiceProviders::CreateAll() const {
    std::vector<const Registration*> ordered;
    for (const auto& registration : registrations_) ordered.push_back(&registration);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->className < b->className; });
    std::vector<std::shared_ptr<IConfigServiceProvider>> providers;
    for (const auto* registration : ordered) providers.push_back(registration->factory());
    return providers;
}

}  // namespace Brisendo::Configs
