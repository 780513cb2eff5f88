#include <Brisendo.Configs/AutoConfigurable.h>

#include <Brisendo.Core/AutoInstalledModules.h>

#include <algorithm>

namespace Brisendo::Configs {

AutoConfigurableClasses& AutoConfigurableClasses::Global() {
    static AutoConfigurableClasses registry;
    return registry;
}

void AutoConfigurableClasses::Add(Registration registration) {
    for (const auto& existing : registrations_) {
        if (existing.library == registration.library && existing.className == registration.className) return;
    }
    registrations_.push_back(std::move(registration));
}

std::vector<const AutoConfigurableClasses::Registration*> AutoConfigurableClasses::Enumerate() const {
    const auto& order = Core::AutoInstalledModules::LibraryOrder();
    const auto rank = [&](const std::string& library) {
        const auto found = std::find(order.begin(), order.end(), library);
        return static_cast<std::size_t>(found - order.begin());
    };
    std::vector<const Registration*> result;
    for (const auto& registration : registrations_) result.push_back(&registration);
    std::stable_sort(result.begin(), result.end(), [&](const Registration* a, const Registration* b) {
        const auto ra = rank(a->library);
        const auto rb = rank(b->library);
        if (ra != rb) return ra < rb;
        if (a->library != b->library) return a->library < b->library;
        return a->className < b->className;
    });
    return result;
}

}  // namespace Brisendo::Configs
