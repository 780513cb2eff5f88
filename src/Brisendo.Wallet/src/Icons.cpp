/*
 * Keeps the icon sets in one program-wide list, created on first use, and gives no null image
 * without defaults.
 */
#include <Brisendo.Wallet/Icons.h>

namespace Brisendo::Wallet {

std::vector<Icons::Entry>& Icons::iconsObjects() {
    static std::vector<Entry> sets;
    return sets;
}

std::optional<std::string> Icons::NullImage() {
    const auto defaults = Get<DefaultIcons>();
    if (!defaults) return std::nullopt;
    return defaults->NullIcon;
}

}  // namespace Brisendo::Wallet
