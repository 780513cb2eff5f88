/*
 * Collects installer registrations in one process-wide list and hands them out in a fixed library
 * order. Register only appends; filtering by library name and sorting happen on each Enumerate
 * call, so the order of registration doesn't decide the result.
 */
#include <Brisendo.Core/AutoInstalledModules.h>

#include <algorithm>

namespace Brisendo::Core {

// The function-local static is built on the first call, so registrations made during static
// initialization find it ready.
AutoInstalledModules& AutoInstalledModules::Global() {
    static AutoInstalledModules registry;
    return registry;
}

void AutoInstalledModules::Register(InstallerRegistration registration) { registrations_.push_back(std::move(registration)); }

// Installers of equal priority are installed in this order, which is also the module table's order.
const std::vector<std::string>& AutoInstalledModules::LibraryOrder() {
    static const std::vector<std::string> order = {
        "Brisendo.Core",
        "Brisendo.Configs",
        "Brisendo.Analytics",
        "Brisendo.Saves",
        "Game.Flow",
        "Brisendo.Ui",
        "Brisendo.Wallet",
        "Brisendo.Advertising",
        "Brisendo.Rewards",
        "Game.Proto.Shared",
        "Brisendo.Advertisement.ApplovinMax",
        "Brisendo.Analytics.YandexMetricaPlatform",
        "Brisendo.Analytics.AppsFlyerPlatform",
        "Brisendo.Analytics.FacebookPlatform",
        "Brisendo.Analytics.FirebasePlatform",
        "Brisendo.DebugPanel",
        "Game.Analytics",
        "Brisendo.Advertising.FakeAds",
    };
    return order;
}

bool AutoInstalledModules::IsModuleLibrary(const std::string& library) {
    // The match may be anywhere in the name, and "Game." needs its dot: "My.Game.Ui" passes,
    // "Gameplay" doesn't.
    return library.find("Brisendo") != std::string::npos || library.find("Quillfern") != std::string::npos ||
           library.find("Game.") != std::string::npos;
}

// The pointers refer to the elements of registrations_, not to copies, so they must not outlive
// this object.
std::vector<const InstallerRegistration*> AutoInstalledModules::Enumerate() const {
    std::vector<const InstallerRegistration*> result;
    for (const auto& r : registrations_) {
        if (IsModuleLibrary(r.library)) result.push_back(&r);
    }
    const auto& order = LibraryOrder();
    auto rank = [&](const std::string& library) {
        auto it = std::find(order.begin(), order.end(), library);
        // A library missing from the list gets the end position, 18, and so sorts after the listed
        // ones (0 to 17); ties there fall back to library name, then class name.
        return static_cast<std::size_t>(it - order.begin());
    };
    std::stable_sort(result.begin(), result.end(), [&](const InstallerRegistration* a, const InstallerRegistration* b) {
        const auto ra = rank(a->library), rb = rank(b->library);
        if (ra != rb) return ra < rb;
        if (a->library != b->library) return a->library < b->library;
        return a->className < b->className;
    });
    return result;
}

}  // namespace Brisendo::Core
