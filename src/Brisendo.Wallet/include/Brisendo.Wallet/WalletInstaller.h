#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <memory>
#include <string>

namespace Brisendo::Wallet {

// The wallet module: the wallet and its accounts, the currency registry, the wallet's
// configuration and its save record.
class WalletInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Wallet"; }
    std::shared_ptr<Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Wallet
