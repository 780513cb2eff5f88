#pragma once

#include <Brisendo.Currencies/Amount.h>

#include <cstdint>

namespace Brisendo::Currencies {

class AmountExt {
public:
    AmountExt() = delete;

    // The whole number for display and analytics: truncated toward zero, saturated to the
    // 32-bit range, NaN gives 0.
    static std::int32_t ToInt(const Amount& amount) noexcept;
};

}  // namespace Brisendo::Currencies
