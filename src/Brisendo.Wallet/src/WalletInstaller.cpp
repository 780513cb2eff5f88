#include <Brisendo.Configs/IConfigurableProvider.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/BuyMoreCurrency.h>
#include <Brisendo.Wallet/InjectingAccountFactory.h>
#include <Brisendo.Wallet/Wallet.h>
#include <Brisendo.Wallet/WalletConfig.h>
#include <Brisendo.Wallet/WalletInitializer.h>
#include <Brisendo.Wallet/WalletInstaller.h>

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
    Currencies::MoneyExt::Factory = moneyFactory;

    auto config = std::make_shared<WalletConfig>();
    binder.Bind<WalletConfig>().ToValue(config).CrossContext();
    binder.Inject(*config);
    binder.GetInstance<Configs::IConfigurableProvider>()->AddObjectToConfigure(config);
}

}  // namespace Brisendo::Wallet
