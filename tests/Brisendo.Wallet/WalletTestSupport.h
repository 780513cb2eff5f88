/*
 * Installs the wallet module around real save services and records what it signals. Building the
 * context binds those services, runs the wallet's installer, registers a second currency and
 * subscribes to the two signals, in that order. From then on balance announcements are collected
 * and save requests counted, until a test forgets them to start from a clean record. Tests load
 * account records, act on the wallet and compare the records it writes.
 */
#pragma once

#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/CurrencyType.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Brisendo.Wallet/Wallet.h>
#include <Brisendo.Wallet/WalletConfig.h>
#include <Brisendo.Wallet/WalletInstaller.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace WalletTests {

using namespace Brisendo::Wallet;
using Brisendo::Currencies::Amount;
using Brisendo::Currencies::Coins;
using Brisendo::Currencies::ICurrencyType;
using Brisendo::Currencies::Money;
using Brisendo::Currencies::MoneyFactory;

// A second currency, so that account order and currency mix-ups can be seen.
class Gems final : public Brisendo::Currencies::CurrencyType<Gems> {
public:
    Gems() = default;
    // Save records and starting balances identify the currency by this name, so the records
    // expected in the tests depend on it.
    std::string Name() const override { return "Gems"; }
};

// The helpers hand out the shared instance of each currency, because the wallet refuses any other
// object of the same class.
inline const ICurrencyType& CoinsType() { return Coins::Instance(); }
inline const ICurrencyType& GemsType() { return Gems::Instance(); }
inline Money CoinsMoney(Amount amount) { return Money(CoinsType(), amount); }
inline Money GemsMoney(Amount amount) { return Money(GemsType(), amount); }

// The wallet module installed into a context that has the real save services (signal, registry,
// saver) and the configuration module's list of objects to fill. Gems is registered beside Coins.
class WalletContext {
public:
    WalletContext() {
        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Brisendo::Saves::ISaveablesRegistry>()
            .To<Brisendo::Saves::SaveablesRegistry>()
            .ToSingleton();
        binder.Bind<Brisendo::Saves::ISaver>().To<Brisendo::Saves::Saver>().ToSingleton();
        // Binds the object held by this context, so a test can look at what the module enrolled
        // for configuration.
        binder.Bind<Brisendo::Configs::IConfigurableProvider>().ToValue(configurables);
        installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
        // Has to follow the installer, which supplies the factory; records of Gems read before
        // this point would be of an unknown currency.
        binder.GetInstance<MoneyFactory>()->Register<Gems>();

        // Both handlers capture this, so the context must stay where it was built and must not be
        // copied or moved.
        changes = binder.GetInstance<AccountValueChanged>()->Subscribe(
            [this](AccountChangedArgs args) { announced.push_back(args); });
        saves = binder.GetInstance<Brisendo::Saves::SaveRequested>()->Subscribe([this] { ++saveRequests; });
    }

    // Gives the concrete class, which tests need for reading and writing records directly. The
    // result is null if the interface is bound to another implementation.
    std::shared_ptr<Wallet> wallet() {
        return std::dynamic_pointer_cast<Wallet>(binder.GetInstance<IWallet>());
    }
    std::shared_ptr<WalletConfig> config() { return binder.GetInstance<WalletConfig>(); }

    // Reads a wallet record as the save system does when it applies a document.
    void Load(std::vector<AccountSaveModel> accounts) {
        // Bypasses the saver and the step after loading in which the accounts are announced; a
        // test that wants those announcements calls OnPostLoad itself.
        WalletSaveData save;
        save.Accounts = std::move(accounts);
        wallet()->Deserialize(save, {});
    }
    std::vector<AccountSaveModel> Saved() { return wallet()->Serialize()->Accounts; }
    // Clears the recorded signals and leaves the balances and the subscriptions as they are.
    void Forget() {
        announced.clear();
        saveRequests = 0;
    }

    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    std::shared_ptr<Brisendo::Configs::ConfigurableProvider> configurables =
        std::make_shared<Brisendo::Configs::ConfigurableProvider>();
    WalletInstaller installer;
    std::vector<AccountChangedArgs> announced;
    int saveRequests = 0;

private:
    // Declared last so that the subscriptions are destroyed before the list and the counter their
    // handlers write to.
    Inject::Subscription changes;
    Inject::Subscription saves;
};

}  // namespace WalletTests

namespace Brisendo::Wallet {
// Lives in the model's own namespace, where argument-dependent lookup finds it; placed among the
// tests it would not be used for printing.
inline void PrintTo(const AccountSaveModel& model, std::ostream* os) {
    *os << "{" << model.Type << ", " << model.Amount << ", " << model.Spent << "}";
}
}  // namespace Brisendo::Wallet
