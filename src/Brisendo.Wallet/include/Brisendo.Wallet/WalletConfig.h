#pragma once

#include <Brisendo.Configs/ConfigPropertyInfo.h>
#include <Brisendo.Wallet/WalletDefaults.h>

#include <memory>
#include <vector>

namespace Brisendo::Wallet {

// The wallet's configuration. The wallet module creates and binds it and hands it to the
// configuration module, which fills it.
class WalletConfig {
public:
    // Absent until configuration supplies "wallet_defaults".
    std::shared_ptr<WalletDefaults> Defaults;

    static std::vector<Configs::ConfigPropertyInfo> ConfigProperties();
};

}  // namespace Brisendo::Wallet
