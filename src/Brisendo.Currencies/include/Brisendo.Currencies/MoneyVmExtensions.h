#pragma once

#include <Brisendo.Currencies/Money.h>

#include <string>

namespace Brisendo::Currencies {

// Money as rich text: the currency's inline icon ("<sprite=N>" of the text's icon sheet) and the
// amount's short display form.
struct MoneyVmExtensions {
    // The icon sheet's cells: the coin, and the one shown for every other currency.
    static constexpr int kCoinsSprite = 1;
    static constexpr int kOtherCurrencySprite = 4;

    // "<sprite=1>" for coins, "<sprite=4>" for any other currency or none.
    static std::string EncodedIcon(const Money& money);
    // The icon, a line feed when asked, then the amount: "<sprite=1>\n1.50k".
    static std::string AsText(const Money& money, bool insertLineBreak);
};

}  // namespace Brisendo::Currencies
