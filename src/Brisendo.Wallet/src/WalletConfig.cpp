/*
 * Ties the wallet's starting balances to the JSON configuration key "wallet_defaults".
 */
#include <Brisendo.Wallet/WalletConfig.h>

namespace Brisendo::Wallet {

std::vector<Configs::ConfigPropertyInfo> WalletConfig::ConfigProperties() {
    return {Configs::ConfigJsonProperty("Defaults", &WalletConfig::Defaults, {.Key = "wallet_defaults"})};
}

}  // namespace Brisendo::Wallet
