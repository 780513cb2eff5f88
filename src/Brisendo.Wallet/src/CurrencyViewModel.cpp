/*
 * Turns money into bindable icon and text values, singly or as a list. RefreshWith and UpdateWith
 * both do the icon lookups first and touch the observables afterwards, so a failed lookup leaves
 * what is shown unchanged.
 */
#include <Brisendo.Currencies/MoneyVmExtensions.h>
#include <Brisendo.Wallet/CurrencyViewModel.h>
#include <Brisendo.Wallet/Icons.h>

#include <utility>

namespace Brisendo::Wallet {

CurrencyViewModel::CurrencyViewModel(const Currencies::Money& money) { RefreshWith(money); }

// Sets only the icon and the amount; IconString, FullString and currency_ keep their initial
// values until RefreshWith runs.
CurrencyViewModel::CurrencyViewModel(std::string icon, Currencies::Amount amount) {
    Icon.Set(std::move(icon));
    Amount.Set(amount);
}

std::shared_ptr<CurrencyViewModel> CurrencyViewModel::Default() {
    return std::make_shared<CurrencyViewModel>(Icons::NullImage().value_or(""), Currencies::Amount(1.0));
}

void CurrencyViewModel::RefreshWith(const Currencies::Money& money) {
    std::string icon;
    if (const auto set = Icons::Get<WalletIcons>(); set && money.Type() != nullptr)
        icon = set->IconByType(*money.Type());
    std::string tag = Currencies::MoneyVmExtensions::EncodedIcon(money);
    // Replaced before the observables, so a binding that reads currency() when told of a change
    // sees the new money.
    currency_ = money;
    Icon.Set(std::move(icon));
    Amount.Set(money.Amount());
    IconString.Set(tag);
    FullString.Set(tag + money.Amount().ToString());
}

void CurrenciesList::UpdateWith(const std::vector<Brisendo::Currencies::Money>& money) {
    // Built first, so that a money without an icon leaves the list as it was.
    std::vector<std::shared_ptr<CurrencyViewModel>> models;
    models.reserve(money.size());
    for (const auto& each : money) models.push_back(std::make_shared<CurrencyViewModel>(each));
    Currencies.Clear();
    for (auto& model : models) Currencies.Add(std::move(model));
}

}  // namespace Brisendo::Wallet
