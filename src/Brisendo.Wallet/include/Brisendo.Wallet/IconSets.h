#pragma once

#include <Brisendo.Currencies/ICurrencyType.h>

#include <string>
#include <vector>

namespace Brisendo::Wallet {

// Icon-set assets: text resources under "UI/Icons/" named after their class, whose pictures are named
// by resource path (a picture file, or one drawn in code and served under that path).

// One currency's icon.
struct TypedIcon {
    std::string Type;  // the currency's Name
    std::string Icon;  // the picture
};

// The currencies' icons: {"icons": [{"type": "Coins", "icon": "UI/Icons/Coin"}]}.
class WalletIcons {
public:
    static constexpr const char* AssetName = "WalletIcons";

    std::vector<TypedIcon> Icons;

    // A text that is not such an asset is a Serialization::JsonReadError.
    static WalletIcons Parse(const std::string& text);
    // The icon of the first entry for the currency's Name; no entry is an std::out_of_range.
    const std::string& IconByType(const Currencies::ICurrencyType& currency) const;
};

// Pictures for when nothing better is known: {"nullIcon": "...", "starIcon": "..."}.
class DefaultIcons {
public:
    static constexpr const char* AssetName = "DefaultIcons";

    std::string NullIcon;
    std::string StarIcon;

    static DefaultIcons Parse(const std::string& text);
};

}  // namespace Brisendo::Wallet
