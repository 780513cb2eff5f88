#pragma once

#include <Brisendo.Wallet/TransactionType.h>

#include <string>
#include <utility>

namespace Brisendo::Wallet {

// What a wallet transaction was for: the caller's short description ("Floor_12", "UpgradeJump_3")
// and whether money came in or went out. Immutable.
class TransactionInfo {
public:
    TransactionInfo(std::string info, TransactionType type) : info_(std::move(info)), type_(type) {}

    const std::string& Info() const { return info_; }
    TransactionType Type() const { return type_; }

    friend bool operator==(const TransactionInfo&, const TransactionInfo&) = default;

private:
    std::string info_;
    TransactionType type_;
};

}  // namespace Brisendo::Wallet
