#pragma once

#include <Brisendo.Currencies/Amount.h>

#include <cstdint>

namespace Brisendo::Rewards {

// How the number of flying items follows a reward's amount.
enum class ParticlesCountType : std::int32_t {
    OneToOne = 0,     // the amount, truncated
    Logarithmic = 1,  // log base 1.3 of the amount, truncated, at least 1
    Pow = 2,          // the amount to the power 0.3, times 1.7, truncated
    DivideByTwo = 3,  // the amount truncated, then halved (whole numbers), at least 1
    ConstantTen = 4   // five items, whatever the amount
};

// The item count for `amount` by `type`; a value outside the table keeps `currentCount`. Counts are
// never negative and stay within 32 bits: an amount that is not a number, or below what a rule
// can take, gives the rule's smallest count.
std::int32_t ParticlesCountFor(ParticlesCountType type, Currencies::Amount amount, std::int32_t currentCount);

}  // namespace Brisendo::Rewards
