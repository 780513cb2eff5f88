/*
 * Turns the JSON text of the wallet's two icon sets into WalletIcons and DefaultIcons. The parser
 * fills private text structs, whose JsonMembers pair each JSON key with a field, and the Parse
 * methods move the strings from there into the public types. A currency's icon is then looked up
 * by the currency's name.
 */
#include <Brisendo.Wallet/IconSets.h>
#include <Serialization/JsonMembers.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace Brisendo::Wallet {
namespace {

struct TypedIconText {
    std::string type;
    std::string icon;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("type", &TypedIconText::type),
                          Serialization::Member("icon", &TypedIconText::icon)};
    }
};

struct WalletIconsText {
    std::vector<TypedIconText> icons;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("icons", &WalletIconsText::icons)};
    }
};

struct DefaultIconsText {
    std::string nullIcon;
    std::string starIcon;
    static constexpr auto JsonMembers() {
        return std::tuple{Serialization::Member("nullIcon", &DefaultIconsText::nullIcon),
                          Serialization::Member("starIcon", &DefaultIconsText::starIcon)};
    }
};

}  // namespace

// Entries keep the order of the text and repeated types are not merged, which decides what
// IconByType answers.
WalletIcons WalletIcons::Parse(const std::string& text) {
    WalletIcons set;
    for (TypedIconText& entry : Serialization::ParseJsonText<WalletIconsText>(text).icons)
        set.Icons.push_back({std::move(entry.type), std::move(entry.icon)});
    return set;
}

// Scans in order for an exact name match, so of two entries with the same type the first wins. The
// returned reference points into Icons and holds only until that list changes or the set is
// destroyed.
const std::string& WalletIcons::IconByType(const Currencies::ICurrencyType& currency) const {
    const std::string name = currency.Name();
    const auto found =
        std::find_if(Icons.begin(), Icons.end(), [&](const TypedIcon& icon) { return icon.Type == name; });
    if (found == Icons.end()) throw std::out_of_range("The wallet icon set has no icon for " + name);
    return found->Icon;
}

DefaultIcons DefaultIcons::Parse(const std::string& text) {
    DefaultIconsText read = Serialization::ParseJsonText<DefaultIconsText>(text);
    DefaultIcons icons;
    icons.NullIcon = std::move(read.nullIcon);
    icons.StarIcon = std::move(read.starIcon);
    return icons;
}

}  // namespace Brisendo::Wallet
