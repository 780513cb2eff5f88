#pragma once

#include <Brisendo.Core/ModuleContracts.h>
#include <Brisendo.Wallet/IWallet.h>

#include <memory>

namespace Brisendo::Wallet {

// Being injected is its whole task: it makes the wallet exist (and enrol for saving) before the
// save is applied.
class WalletInitializer final : public Core::IModuleInitializer {
public:
    std::shared_ptr<IWallet> Wallet;

    void InjectFrom(Inject::InjectionBinder& binder) override { Wallet = binder.GetInstance<IWallet>(); }
    void Prepare() override {}
};

}  // namespace Brisendo::Wallet
