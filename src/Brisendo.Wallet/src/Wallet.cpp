#include <Brisendo.Wallet/Wallet.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Inject/TypeName.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "TransactionAmount.h"

namespace Brisendo::Wallet {
namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// A saved balance or spent total as the wallet can play it. Neither can go below zero in play (a
// spend is checked against the balance, negative amounts are refused), so a negative one is damage
// and 0 is the nearest state the player could have reached; a non-finite one would poison every
// later sum and save.
double Playable(double value, const char* what, const std::string& currency) {
    if (!std::isfinite(value)) {
        Engine::Log::Error("The wallet record gives the " + currency + " account a " + what +
                           " that is not a finite number (" + detail::NumberText(value) +
                           "); it is read as 0");
        return 0.0;
    }
    if (value < 0.0) {
        Engine::Log::Warning("The wallet record gives the " + currency + " account a negative " + what +
                             " (" + detail::NumberText(value) + "); it is read as 0");
        return 0.0;
    }
    return value;
}

}  // namespace

void Wallet::InjectFrom(Inject::InjectionBinder& binder) {
    SaveableComponent::InjectFrom(binder);
    AccountFactory = binder.GetInstance<IAccountFactory>();
    Config = binder.GetInstance<WalletConfig>();
    MoneyFactory = binder.GetInstance<Currencies::MoneyFactory>();
}

const Currencies::MoneyFactory& Wallet::Registry() const {
    if (!MoneyFactory)
        throw std::logic_error("The wallet has no currency registry: it has not been injected");
    return *MoneyFactory;
}

std::shared_ptr<Account> Wallet::Find(const Currencies::ICurrencyType& currency) const {
    const std::string name = Registry().Registered(currency).Name();
    for (const auto& entry : accounts_) {
        if (entry.account && entry.currency == name) return entry.account;
    }
    return nullptr;
}

std::shared_ptr<Account> Wallet::FindOrOpen(const Currencies::ICurrencyType& currency) {
    if (auto account = Find(currency)) return account;
    auto opened = AccountFactory->Create(currency, 0);
    accounts_.push_back(Entry{opened->Currency().Name(), opened, {}});
    return opened;
}

void Wallet::Store(std::vector<Entry>& entries, Entry entry) {
    for (auto& existing : entries) {
        if (existing.currency == entry.currency) {
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

Currencies::Amount Wallet::GetAmountOf(const Currencies::ICurrencyType& type) const {
    const auto account = Find(type);
    return account ? account->Amount() : Currencies::Amount(0);
}

std::shared_ptr<Account> Wallet::GetAccount(const Currencies::ICurrencyType& currency) const {
    return Find(currency);
}

void Wallet::Add(const Currencies::Money& money, const std::string& info) {
    if (money.Type() == nullptr) throw std::invalid_argument("The money has no currency");
    Registry().Registered(*money.Type());
    detail::RequireTransactionAmount(money, "add");
    // Held here: a listener of the announcement may replace the accounts while this one reports.
    const auto account = FindOrOpen(*money.Type());
    account->Add(money, info);
}

bool Wallet::CanSpend(const Currencies::Money& money) const {
    if (money.Type() == nullptr) return false;
    const Currencies::Amount balance = GetAmountOf(*money.Type());
    return detail::IsTransactionAmount(money.Amount()) && balance >= money.Amount();
}

void Wallet::Spend(const Currencies::Money& money, const std::string& info) {
    if (money.Type() == nullptr) throw std::invalid_argument("The money has no currency");
    const auto& currency = Registry().Registered(*money.Type());
    detail::RequireTransactionAmount(money, "spend");
    const auto account = FindOrOpen(currency);
    if (!CanSpend(money)) {
        throw std::runtime_error("Can not spend " + money.Amount().ToString() + " of " +
                                 Inject::ShortTypeNameOf(&currency) + "!");
    }
    account->Spend(money, info);
    // Spent by now: a failing save listener is logged, never reported as a failed spending.
    Engine::Guarded("Wallet", "SaveRequested", [&] { ScheduleSave(); });
}

WalletSaveData Wallet::PrepareInitialSave() {
    WalletSaveData initial;
    if (Config && Config->Defaults) {
        for (const auto& [name, balance] : Config->Defaults->Currencies) {
            if (Registry().FindByName(name) == nullptr) {
                Engine::Log::Error("\"wallet_defaults\" gives a starting balance of the currency \"" + name +
                                   "\", which this build does not know; it is skipped. " +
                                   Registry().NotFoundMessage());
                continue;
            }
            initial.Accounts.push_back(AccountSaveModel{name, static_cast<double>(balance), 0});
        }
    }
    return initial;
}

void Wallet::OnPostLoad(Saves::Duration, Saves::DateTime) {
    // A listener may open an account (or load again) while it hears the announcement: announce the
    // accounts that were there when it began, each kept alive by this list.
    std::vector<std::shared_ptr<Account>> loaded;
    loaded.reserve(accounts_.size());
    for (const auto& entry : accounts_) {
        if (entry.account) loaded.push_back(entry.account);
    }
    for (const auto& account : loaded) account->Refresh();
}

std::shared_ptr<WalletSaveData> Wallet::Serialize() {
    auto save = std::make_shared<WalletSaveData>();
    save->Accounts.reserve(accounts_.size());
    for (const auto& entry : accounts_)
        save->Accounts.push_back(entry.account ? entry.account->ToSave() : entry.kept);
    return save;
}

void Wallet::Deserialize(const WalletSaveData& save, Saves::DateTime) {
    const auto& registry = Registry();
    // Read aside and swapped in at the end, so that a failure leaves the accounts as they were.
    std::vector<Entry> read;
    for (const auto& record : save.Accounts) {
        if (IsBlank(record.Type)) continue;
        if (registry.FindByName(record.Type) == nullptr) {
            Engine::Log::Error(
                "The saved wallet has an account of the currency \"" + record.Type +
                "\", which this build does not know; it is kept as saved and takes no part in play. " +
                registry.NotFoundMessage());
            Store(read, Entry{record.Type, nullptr, record});
            continue;
        }
        AccountSaveModel playable = record;
        playable.Amount = Playable(record.Amount, "balance", record.Type);
        playable.Spent = Playable(record.Spent, "spent total", record.Type);
        Store(read, Entry{record.Type, AccountFactory->Create(playable), {}});
    }
    accounts_ = std::move(read);
    wasInitialized_ = true;
}

}  // namespace Brisendo::Wallet
