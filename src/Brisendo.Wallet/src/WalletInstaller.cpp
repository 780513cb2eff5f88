/*
 * Wires the wallet module into the injection context. It binds the wallet with its account
 * factory, signals, currency registry and configuration, then adds the amount adapters and the
 * wallet icons. The wallet, when injected, asks the binder for the account factory, the
 * configuration and the currency registry, so all three must be bound before that.
 */
#include <Binding/ValueAdapters.h>
#include <Brisendo.Configs/IConfigurableProvider.h>
#include <Brisendo.Currencies/AmountAdapters.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/BuyMoreCurrency.h>
#include <Brisendo.Wallet/Icons.h>
#include <Brisendo.Wallet/InjectingAccountFactory.h>
#include <Brisendo.Wallet/Wallet.h>
#include <Brisendo.Wallet/WalletConfig.h>
#include <Brisendo.Wallet/WalletInitializer.h>
#include <Brisendo.Wallet/WalletInstaller.h>
#include <Engine/Guard.h>
#include <Engine/Runtime.h>

namespace Brisendo::Wallet {

std::shared_ptr<Core::IModuleInitializer> WalletInstaller::LogicInitializer() {
    return std::make_shared<WalletInitializer>();
}

void WalletInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<IWallet>().To<Wallet>().ToSingleton();
    binder.Bind<AccountValueChanged>().ToSingleton();
    binder.Bind<IAccountFactory>().To<InjectingAccountFactory>().ToSingleton();
    binder.Bind<BuyMoreCurrency>().ToSingleton();

    auto moneyFactory = std::make_shared<Currencies::MoneyFactory>();
    moneyFactory->Register<Currencies::Coins>();
    binder.Bind<Currencies::MoneyFactory>().ToValue(moneyFactory);
    // MoneyExt gets the same registry as the binder. A second one would hold its own currency
    // objects, while accounts refer to the registry's single instances.
    Currencies::MoneyExt::Factory = moneyFactory;

    auto config = std::make_shared<WalletConfig>();
    binder.Bind<WalletConfig>().ToValue(config).CrossContext();
    // The config gets its own dependencies before it is handed over. Binder and provider share
    // this one object, so what is configured there is what the wallet reads.
    binder.Inject(*config);
    binder.GetInstance<Configs::IConfigurableProvider>()->AddObjectToConfigure(config);

    // The amounts' adapters join whatever the context already offers to bound views.
    auto adapters = binder.TryGetInstance<Binding::ValueAdapters>();
    if (!adapters) {
        adapters = std::make_shared<Binding::ValueAdapters>();
        binder.Bind<Binding::ValueAdapters>().ToValue(adapters).CrossContext();
    }
    // The adapter set may come from elsewhere with the amount adapters already in it; this one
    // name stands for the whole group.
    if (!adapters->Has("AmountToStringAdapter")) Currencies::RegisterAmountAdapters(*adapters);

    // Without its icons a currency is still counted and shown as a number: a missing or broken icon
    // set is logged, not a reason to leave the wallet out.
    if (Engine::Runtime::Exists()) {
        Engine::Guarded("WalletInstaller", "registering the wallet icons",
                        [] { Icons::Register<WalletIcons>(Engine::Runtime::Current().resources()); });
    }
}

}  // namespace Brisendo::Wallet
