/*
 * Marks whether a transaction brought money in or took it out.
 */
#pragma once

#include <cstdint>

namespace Brisendo::Wallet {

enum class TransactionType : std::int32_t { Received = 0, Spend = 1 };

}  // namespace Brisendo::Wallet
