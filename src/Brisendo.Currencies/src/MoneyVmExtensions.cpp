/*
 * Builds the rich text for money from an icon tag and the short amount.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyVmExtensions.h>

namespace Brisendo::Currencies {

std::string MoneyVmExtensions::EncodedIcon(const Money& money) {
    // dynamic_cast of a null pointer gives null, so money without a currency needs no check of its
    // own.
    const bool coins = dynamic_cast<const Coins*>(money.Type()) != nullptr;
    return "<sprite=" + std::to_string(coins ? kCoinsSprite : kOtherCurrencySprite) + ">";
}

std::string MoneyVmExtensions::AsText(const Money& money, bool insertLineBreak) {
    return EncodedIcon(money) + (insertLineBreak ? "\n" : "") + money.Amount().ToString();
}

}  // namespace Brisendo::Currencies
