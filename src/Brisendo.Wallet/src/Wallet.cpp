#include <Brisendo.Wallet/Wallet.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include <Inject/TypeName.h>

namespace Brisendo::Wallet {
namespace {

const Currencies::ICurrencyType& CurrencyOf(const Currencies::Money& money) {
    if (money.Type() == nullptr) throw std::invalid_argument("The money has no currency");
    // A NaN would stay in the balance (and in every later save) for good.
    if (std::isnan(money.Amount().Value()))
        throw std::invalid_argument("The amount of " + money.Type()->Name() + " is not a number");
    return *money.Type();
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

}  // namespace

void Wallet::InjectFrom(Inject::InjectionBinder& binder) {
    SaveableComponent::InjectFrom(binder);
    AccountFactory = binder.GetInstance<IAccountFactory>();
    Config = binder.GetInstance<WalletConfig>();
    MoneyFactory = binder.GetInstance<Currencies::MoneyFactory>();
}

Account* Wallet::Find(const Currencies::ICurrencyType& currency) const {
    for (const auto& [type, account] : accounts_) {
        if (type == &currency) return account.get();
    }
    return nullptr;
}

Account& Wallet::FindOrOpen(const Currencies::ICurrencyType& currency) {
    if (Account* account = Find(currency)) return *account;
    auto opened = AccountFactory->Create(currency, 0);
    accounts_.emplace_back(&opened->Currency(), opened);
    return *opened;
}

void Wallet::Store(std::shared_ptr<Account> account) {
    const Currencies::ICurrencyType* currency = &account->Currency();
    for (auto& entry : accounts_) {
        if (entry.first == currency) {
            entry.second = std::move(account);
            return;
        }
    }
    accounts_.emplace_back(currency, std::move(account));
}

Currencies::Amount Wallet::GetAmountOf(const Currencies::ICurrencyType& type) const {
    const Account* account = Find(type);
    return account != nullptr ? account->Amount() : Currencies::Amount(0);
}

std::shared_ptr<Account> Wallet::GetAccount(const Currencies::ICurrencyType& currency) const {
    for (const auto& [type, account] : accounts_) {
        if (type == &currency) return account;
    }
    return nullptr;
}

void Wallet::Add(const Currencies::Money& money, const std::string& info) {
    FindOrOpen(CurrencyOf(money)).Add(money, info);
}

bool Wallet::CanSpend(const Currencies::Money& money) const {
    if (money.Type() == nullptr || std::isnan(money.Amount().Value())) return false;
    return GetAmountOf(*money.Type()) >= money.Amount();
}

void Wallet::Spend(const Currencies::Money& money, const std::string& info) {
    const auto& currency = CurrencyOf(money);
    Account& account = FindOrOpen(currency);
    if (!CanSpend(money)) {
        throw std::runtime_error("Can not spend " + money.Amount().ToString() + " of " +
                                 Inject::ShortTypeNameOf(&currency) + "!");
    }
    account.Spend(money, info);
    ScheduleSave();
}

WalletSaveData Wallet::PrepareInitialSave() {
    WalletSaveData initial;
    if (Config && Config->Defaults) {
        for (const auto& [name, balance] : Config->Defaults->Currencies) {
            initial.Accounts.push_back(AccountSaveModel{name, static_cast<double>(balance), 0});
        }
    }
    return initial;
}

void Wallet::OnPostLoad(Saves::Duration, Saves::DateTime) {
    for (const auto& entry : accounts_) entry.second->Refresh();
}

std::shared_ptr<WalletSaveData> Wallet::Serialize() {
    auto save = std::make_shared<WalletSaveData>();
    save->Accounts.reserve(accounts_.size());
    for (const auto& entry : accounts_) save->Accounts.push_back(entry.second->ToSave());
    return save;
}

void Wallet::Deserialize(const WalletSaveData& save, Saves::DateTime) {
    accounts_.clear();
    for (const auto& record : save.Accounts) {
        if (IsBlank(record.Type)) continue;
        Store(AccountFactory->Create(record));
    }
    wasInitialized_ = true;
}

}  // namespace Brisendo::Wallet
