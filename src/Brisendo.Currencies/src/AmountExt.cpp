/*
 * Turns an amount into a 32-bit whole number, dropping the fraction toward zero; NaN gives 0.
 */
#include <Brisendo.Currencies/AmountExt.h>

#include <cmath>
#include <limits>

namespace Brisendo::Currencies {

std::int32_t AmountExt::ToInt(const Amount& amount) noexcept {
    const double value = amount.Value();
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    // The clamp comes before the cast, since converting an out-of-range double is undefined: 3e9
    // gives 2147483647.
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace Brisendo::Currencies
