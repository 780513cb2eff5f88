#pragma once

// Brisendo.Wallet: the player's accounts, one per currency, and the wallet that adds and spends.
//
// Entry points: WalletInstaller (the module), IWallet (balances, Add, Spend), Account,
// AccountValueChanged with AccountChangedArgs, WalletConfig ("wallet_defaults"), WalletSaveData (the
// "Wallet" record); the currency views: CurrencyIndicator (the rolling counter), PriceIndicator,
// CurrencyViewModel and CurrenciesList (bindable amounts with their icons), CurrencyDebugPanel; the
// icon sets WalletIcons and DefaultIcons and the Icons registry they are read into (the module
// registers WalletIcons, and binds the value adapters of bound amounts). Builds on:
// Brisendo.Currencies, Brisendo.Saves, Brisendo.Configs, Brisendo.Core, Game.Flow, and the
// platform's Tween and Binding.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Wallet {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Wallet
